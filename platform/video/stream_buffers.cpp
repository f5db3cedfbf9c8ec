/*
 * Each frame's list grows only when a draw finds no buffer left to reuse, and shrinks only at
 * destruction, which needs the GL context current.
 */
#include "platform/video/stream_buffers.h"

namespace rc {

StreamBuffers::~StreamBuffers() {
  for (std::vector<Buffer>& frame : buffers_) {
    for (Buffer& b : frame) {
      glDeleteBuffers(1, &b.vbo);
      glDeleteVertexArrays(1, &b.vao);
    }
  }
}

void StreamBuffers::Bind(const void* data, std::size_t bytes) {
  std::vector<Buffer>& buffers = buffers_[frame_];
  if (next_ == buffers.size()) {
    Buffer b;
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    // Needed once per buffer: the vertex array records the attributes together with the array
    // buffer bound now, so both binds come first.
    layout_();
    buffers.push_back(b);
  }
  const Buffer& b = buffers[next_++];
  glBindVertexArray(b.vao);
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

}  // namespace rc
