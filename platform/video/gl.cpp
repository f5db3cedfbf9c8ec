/*
 * Builds shader programs from sources that carry no version line. BuildProgram puts the dialect's
 * head before both stages, compiles and links them, and hands the caller a program to delete
 * later, or 0 after logging why.
 */
#include "platform/video/gl.h"

#include <vector>

#include "platform/log.h"

namespace rc::gl {
namespace {

GLuint Compile(GLenum kind, const std::string& source, const char* name) {
  const GLuint s = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so the log prints as an empty string when the driver reports no
    // length.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
    glGetShaderInfoLog(s, length, nullptr, log.data());
    LogError("shader '{}' ({}) does not compile: {}", name, kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
             log.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

std::string VersionLine(ShaderDialect dialect) {
  return dialect == ShaderDialect::Core33 ? "#version 330 core\n"
                                          : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

GLuint BuildProgram(const std::string& vertex, const std::string& fragment, ShaderDialect dialect,
                    const char* name) {
  const std::string head = VersionLine(dialect);
  const GLuint vs = Compile(GL_VERTEX_SHADER, head + vertex, name);
  // Compiled even when the vertex stage failed, so one run logs the errors of both.
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, head + fragment, name);
  if (vs == 0 || fs == 0) {
    if (vs != 0) glDeleteShader(vs);
    if (fs != 0) glDeleteShader(fs);
    return 0;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // GL only marks an attached shader for deletion and drops it with the program, so neither path
  // below has to free them.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    GLint length = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
    glGetProgramInfoLog(p, length, nullptr, log.data());
    LogError("shader '{}' does not link: {}", name, log.data());
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace rc::gl
