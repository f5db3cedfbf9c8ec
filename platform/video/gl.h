#pragma once
// OpenGL through libepoxy. Only platform/render and platform/window see it.
#include <epoxy/gl.h>

#include <string>

namespace rc::gl {

// Shaders are written once for OpenGL 3.3 core and OpenGL ES 3.00: only the
// version line (and ES's default precision) differs.
enum class ShaderDialect { Core33, Es300 };
std::string VersionLine(ShaderDialect dialect);

// Compiles and links; logs the compiler's message and returns 0 on failure.
GLuint BuildProgram(const std::string& vertex, const std::string& fragment, ShaderDialect dialect,
                    const char* name);

}  // namespace rc::gl
