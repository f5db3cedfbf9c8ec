#pragma once
// The forward renderer: every shown camera, lowest depth first, into its
// viewport (sky, then the opaque models sorted by material, then the
// transparent ones far to near, each culled against the view), then the
// screen images and labels in depth order. Needs a current GL 3.3 core (or
// ES 3.00) context.
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/video/gl.h"
#include "platform/video/gpu_cache.h"
#include "platform/video/stream_buffers.h"
#include "platform/particle_field.h"
#include "platform/screen_image.h"
#include "platform/trail_field.h"
#include "platform/window.h"

namespace rc {

class Runtime;
class Model;

class Renderer {
 public:
  explicit Renderer(gl::ShaderDialect dialect = gl::ShaderDialect::Core33);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // False when a shader failed to build (logged): nothing is drawn then.
  bool ready() const { return model_program_ != 0 && sky_program_ != 0 && overlay_program_ != 0; }
  // Draws the runtime's scene into the framebuffer of width × height pixels,
  // and `note` (if any) in a dark box over everything.
  void DrawFrame(Runtime& runtime, int width, int height, const std::string& note = {});
  // Draws the immediate GUI's elements of this frame over it (gui_width ×
  // gui_height: the GUI's pixels; width × height: the framebuffer's).
  void DrawGui(const class ImmediateGui& gui, int gui_width, int gui_height, int width, int height);
  // A bright rim just outside `rect` (screen pixels, bottom-left origin):
  // the keyboard's focus on a menu.
  void DrawFocusRim(const PixelRect& rect, int width, int height);
  const RenderStats& stats() const { return stats_; }
  void SceneUnloading() { cache_.ForgetDeadMeshes(); }
  struct Scene;  // what the frame's walk of the scene found

 private:
  struct Item {
    const Model* model;
    glm::mat4 world;
    int layer;
  };
  void CollectModels(Runtime& runtime);
  void DrawCamera(const class ViewCamera& camera, int width, int height);
  void DrawOverlay(int width, int height, const std::string& note);
  // Blended screen-space drawing over the whole viewport, in a `screen_w` by
  // `screen_h` pixel space; then each batch's coverage switch.
  void BeginOverlay(int width, int height, float screen_w, float screen_h);
  void SetOverlayCoverage(int coverage);

  gl::ShaderDialect dialect_;
  GLuint model_program_ = 0, sky_program_ = 0, overlay_program_ = 0;
  GLuint empty_vao_ = 0;
  StreamBuffers overlay_buffers_;
  GpuCache cache_;
  ParticleField particles_;
  std::vector<MeshVertex> particle_vertices_;
  TrailField trails_;
  std::vector<MeshVertex> trail_vertices_;
  StreamBuffers loose_buffers_;
  std::vector<Item> items_;
  RenderStats stats_;
  struct Uniforms;
  std::unique_ptr<Uniforms> u_;
  std::unique_ptr<Scene> scene_;
};

}  // namespace rc
