#pragma once
// Vertex buffers written every frame (particles, skid marks, screen images,
// the GUI), each draw in a buffer of its own, and a frame's buffers written
// again only three frames later. Rewriting a buffer that a draw not yet
// finished reads makes a software GL finish everything drawn so far first.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/video/gl.h"

namespace rc {

class StreamBuffers {
 public:
  // `layout` sets the vertex attributes on the bound array buffer.
  explicit StreamBuffers(std::function<void()> layout) : layout_(std::move(layout)) {}
  ~StreamBuffers();
  StreamBuffers(const StreamBuffers&) = delete;
  StreamBuffers& operator=(const StreamBuffers&) = delete;

  // Binds the next free buffer's vertex arrays, holding `bytes` of `data`.
  void Bind(const void* data, std::size_t bytes);
  // A new frame: the buffers of three frames ago are free again.
  void Restart() {
    frame_ = (frame_ + 1) % kFrames;
    next_ = 0;
  }

 private:
  struct Buffer {
    GLuint vao = 0, vbo = 0;
  };
  static constexpr std::size_t kFrames = 3;
  std::function<void()> layout_;
  std::vector<Buffer> buffers_[kFrames];
  std::size_t frame_ = 0, next_ = 0;
};

}  // namespace rc
