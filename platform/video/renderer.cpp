/*
 * Draws one frame of the running scene with OpenGL: sky, models, ground marks and particles for
 * each shown camera, then screen images, labels and a note on top. DrawFrame drives it.
 * CollectModels first walks the scene and stores the models with their world matrices, plus the
 * light, environment and screen elements; DrawCamera and DrawOverlay read that snapshot, so it
 * must be fresh. It holds raw pointers and is good only while the scene's objects stay in place.
 * GL state passes from step to step, so each step sets or restores what the next one needs.
 */
#include "platform/video/renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <typeinfo>
#include <unordered_map>

#include "platform/camera.h"
#include "platform/environment.h"
#include "platform/log.h"
#include "platform/model.h"
#include "platform/object.h"
#include "platform/particles.h"
#include "platform/video/shaders.h"
#include "platform/runtime.h"
#include "platform/screen_image.h"

namespace rc {

// A location is -1 when its program failed to build or does not use the name; GL ignores writes to
// -1.
struct Renderer::Uniforms {
  GLint model, view_projection, normal_matrix, texture_scale, camera, colour, texture, lit, to_light, light_colour,
      ambient, fog, fog_range, fog_colour;
  GLint sky_inverse, sky_zenith, sky_horizon, sky_below;
  GLint overlay_screen, overlay_texture, overlay_coverage;
};

struct Renderer::Scene {
  const Environment* environment = nullptr;
  const DirectionalLight* light = nullptr;
  Vec3 to_light = glm::normalize(Vec3(-0.4f, 0.8f, -0.45f));
  std::vector<const ScreenImage*> images;
  std::vector<const ScreenLabel*> labels;
};

namespace {

// Scale acts first, then rotation, then translation, so an object's own scale never moves its
// origin.
glm::mat4 LocalMatrix(const Object& o) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), o.local_position()) * glm::mat4_cast(o.local_rotation());
  return glm::scale(m, o.local_scale());
}

// Parents multiply from the left, up to the root. A child at (1, 0, 0) under a parent at (10, 0,
// 0) with scale 2 and no turn lands at (12, 0, 0).
glm::mat4 WorldMatrix(const Object& o) {
  glm::mat4 m = LocalMatrix(o);
  for (const Object* p = o.parent_object(); p != nullptr; p = p->parent_object()) m = LocalMatrix(*p) * m;
  return m;
}

Vec3 Rgb(const Color& c) { return Vec3(c.r, c.g, c.b); }

// The six planes of a view-projection, each (n, d) with n·p + d ≥ 0 inside.
struct Frustum {
  Vec4 planes[6];
  // A point is inside when x, y and z lie between -w and w in clip space, and each of those limits
  // is a sum or difference of two matrix rows. GLM stores columns, so the transpose makes t[i] a
  // row. The planes are not normalised, so their values are not distances.
  explicit Frustum(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
  }
  // Tests a box by its centre and half sizes. For the plane n = (1, 0, 0), d = 5 and a half size
  // of 2, a centre at x = -6 gives -1, not below -2, and passes; x = -8 gives -3 and fails. Some
  // boxes just outside a corner of the view still pass, which costs a draw but loses nothing.
  bool Sees(const Vec3& centre, const Vec3& extent) const {
    for (const Vec4& p : planes) {
      const Vec3 n(p);
      if (glm::dot(n, centre) + p.w < -glm::dot(glm::abs(n), extent)) return false;
    }
    return true;
  }
};

enum class Kind { kOther, kModel, kImage, kLabel, kEnvironment, kLight };

// What a script is to the renderer, worked out once per script class: five
// failed casts for each of the scene's scripts every frame cost as much as
// a dozen draws.
Kind KindOf(const Script& s) {
  // Lives for the whole run and is keyed by the exact class, so the answer must depend on the
  // class alone and not on an object's state.
  static std::unordered_map<const std::type_info*, Kind> kinds;
  const std::type_info* type = &typeid(s);
  if (auto it = kinds.find(type); it != kinds.end()) return it->second;
  Kind k = Kind::kOther;
  // The first match wins for a class that fits several kinds. Walk's static casts rely on these
  // dynamic ones.
  if (dynamic_cast<const Model*>(&s) != nullptr) k = Kind::kModel;
  else if (dynamic_cast<const ScreenImage*>(&s) != nullptr) k = Kind::kImage;
  else if (dynamic_cast<const ScreenLabel*>(&s) != nullptr) k = Kind::kLabel;
  else if (dynamic_cast<const Environment*>(&s) != nullptr) k = Kind::kEnvironment;
  else if (dynamic_cast<const DirectionalLight*>(&s) != nullptr) k = Kind::kLight;
  kinds.emplace(type, k);
  return k;
}

// Scripts of the scene the frame needs, in one walk.
void Walk(Runtime& runtime, std::vector<std::pair<const Model*, const Object*>>& models, Renderer::Scene& scene) {
  // Last frame's pointers go first, since their scripts may be gone by now.
  scene = Renderer::Scene{};
  for (const ObjectRef& ref : runtime.AllObjects()) {
    const Object* o = ref.get();
    if (o == nullptr || !o->active_in_hierarchy()) continue;
    for (const auto& s : o->scripts()) {
      const Script* script = s.get();
      if (!script->live()) continue;
      switch (KindOf(*script)) {
        case Kind::kModel:
          if (const auto* m = static_cast<const Model*>(script); m->shown()) models.emplace_back(m, o);
          break;
        case Kind::kImage: scene.images.push_back(static_cast<const ScreenImage*>(script)); break;
        case Kind::kLabel: scene.labels.push_back(static_cast<const ScreenLabel*>(script)); break;
        case Kind::kEnvironment:
          if (scene.environment == nullptr) scene.environment = static_cast<const Environment*>(script);
          break;
        case Kind::kLight:
          if (scene.light == nullptr) {
            scene.light = static_cast<const DirectionalLight*>(script);
            // The light shines along its object's forward, and shading wants the way back to it.
            scene.to_light = -o->forward();
          }
          break;
        case Kind::kOther: break;
      }
    }
  }
}

}  // namespace

namespace {

// Screen quads: position and picture coordinates in pixels, then the colour.
void OverlayLayout() {
  // Eight floats, 32 bytes: two of position, two of picture coordinates from byte 8 and four of
  // colour from byte 16. Code that fills the overlay buffer must write this order.
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
}

}  // namespace

Renderer::Renderer(gl::ShaderDialect dialect)
    : dialect_(dialect),
      overlay_buffers_(OverlayLayout),
      loose_buffers_(MeshVertexLayout),
      u_(std::make_unique<Uniforms>()),
      scene_(std::make_unique<Scene>()) {
  model_program_ = gl::BuildProgram(shaders::kModelVertex, shaders::kModelFragment, dialect, "model");
  sky_program_ = gl::BuildProgram(shaders::kSkyVertex, shaders::kSkyFragment, dialect, "sky");
  overlay_program_ = gl::BuildProgram(shaders::kOverlayVertex, shaders::kOverlayFragment, dialect, "overlay");
  auto at = [](GLuint p, const char* name) { return p != 0 ? glGetUniformLocation(p, name) : -1; };
  Uniforms& u = *u_;
  u.model = at(model_program_, "u_model");
  u.view_projection = at(model_program_, "u_view_projection");
  u.normal_matrix = at(model_program_, "u_normal_matrix");
  u.texture_scale = at(model_program_, "u_texture_scale");
  u.camera = at(model_program_, "u_camera");
  u.colour = at(model_program_, "u_colour");
  u.texture = at(model_program_, "u_texture");
  u.lit = at(model_program_, "u_lit");
  u.to_light = at(model_program_, "u_to_light");
  u.light_colour = at(model_program_, "u_light_colour");
  u.ambient = at(model_program_, "u_ambient");
  u.fog = at(model_program_, "u_fog");
  u.fog_range = at(model_program_, "u_fog_range");
  u.fog_colour = at(model_program_, "u_fog_colour");
  u.sky_inverse = at(sky_program_, "u_inverse_view_projection");
  u.sky_zenith = at(sky_program_, "u_zenith");
  u.sky_horizon = at(sky_program_, "u_horizon");
  u.sky_below = at(sky_program_, "u_below");
  u.overlay_screen = at(overlay_program_, "u_screen");
  u.overlay_texture = at(overlay_program_, "u_texture");
  u.overlay_coverage = at(overlay_program_, "u_coverage");
  // Core OpenGL refuses to draw without a vertex array bound, even when no attribute is read, as
  // with the sky.
  glGenVertexArrays(1, &empty_vao_);
}

Renderer::~Renderer() {
  glDeleteVertexArrays(1, &empty_vao_);
  for (GLuint p : {model_program_, sky_program_, overlay_program_}) {
    if (p != 0) glDeleteProgram(p);
  }
}

// World matrices are worked out once here and shared by all cameras of the frame. The same walk
// fills scene_, so this runs before any drawing that reads it.
void Renderer::CollectModels(Runtime& runtime) {
  std::vector<std::pair<const Model*, const Object*>> models;
  Walk(runtime, models, *scene_);
  items_.clear();
  for (const auto& [m, o] : models) {
    items_.push_back(Item{m, WorldMatrix(*o), o->layer()});
  }
}

void Renderer::DrawFrame(Runtime& runtime, int width, int height, const std::string& note) {
  stats_ = RenderStats{};
  overlay_buffers_.Restart();
  loose_buffers_.Restart();
  glViewport(0, 0, width, height);
  // glClear obeys the scissor, so a rectangle left on by other drawing would keep part of the
  // frame uncleared.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!ready()) return;
  CollectModels(runtime);
  // Stepped once per frame and not per camera; with two cameras the marks would otherwise age
  // twice as fast.
  particles_.Step(runtime);
  trails_.Step(runtime);
  for (const auto& cam : ShownCameras(runtime)) {
    if (const ViewCamera* c = cam.get()) DrawCamera(*c, width, height);
  }
  DrawOverlay(width, height, note);
}

void Renderer::DrawCamera(const ViewCamera& camera, int width, int height) {
  const ViewportRect& v = camera.viewport;
  const int x = static_cast<int>(std::lround(v.x * static_cast<float>(width)));
  const int y = static_cast<int>(std::lround(v.y * static_cast<float>(height)));
  const int w = static_cast<int>(std::lround(v.width * static_cast<float>(width)));
  const int h = static_cast<int>(std::lround(v.height * static_cast<float>(height)));
  // An empty viewport has nothing to show and would upset the aspect, which divides by the height.
  if (w <= 0 || h <= 0) return;
  ++stats_.cameras;
  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  // Only depth is cleared, and only within the scissor, so an inset camera starts with fresh depth
  // over the picture already there.
  glClear(GL_DEPTH_BUFFER_BIT);

  Vec3 eye;
  Quat turn;
  camera.object().GetWorldPose(eye, turn);
  // The view matrix undoes the camera's pose. It is built from place and turn alone, so scale does
  // not stretch the picture.
  const glm::mat4 view = glm::inverse(glm::translate(glm::mat4(1.0f), eye) * glm::mat4_cast(turn));
  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  const float near_clip = std::max(camera.near_clip, 0.001f);
  const float far_clip = std::max(camera.far_clip, near_clip + 0.01f);
  // orthographic_size is half the height: size 5 at aspect 2 shows 20 by 10 units. Both forms map
  // depth to -1..1, which the frustum planes assume.
  const glm::mat4 projection =
      camera.orthographic
          ? glm::orthoLH_NO(-camera.orthographic_size * aspect, camera.orthographic_size * aspect,
                            -camera.orthographic_size, camera.orthographic_size, near_clip, far_clip)
          : glm::perspectiveLH_NO(glm::radians(std::clamp(camera.field_of_view, 1.0f, 179.0f)), aspect, near_clip,
                                  far_clip);
  const glm::mat4 vp = projection * view;
  static const Environment kDefaults;
  const Environment& env = scene_->environment != nullptr ? *scene_->environment : kDefaults;
  const Uniforms& u = *u_;

  // The sky behind everything.
  glDisable(GL_DEPTH_TEST);
  // The sky writes no depth, so it cannot hide a model drawn later, however far away.
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glUseProgram(sky_program_);
  glUniformMatrix4fv(u.sky_inverse, 1, GL_FALSE, glm::value_ptr(glm::inverse(vp)));
  glUniform3fv(u.sky_zenith, 1, glm::value_ptr(Rgb(env.sky_zenith)));
  glUniform3fv(u.sky_horizon, 1, glm::value_ptr(Rgb(env.sky_horizon)));
  // With fog on, the part below the horizon takes the fog colour, the same one the models are
  // given; otherwise it is the horizon colour at 80 percent.
  const Vec3 below = env.fog ? Rgb(env.fog_color) : Rgb(env.sky_horizon) * 0.8f;
  glUniform3fv(u.sky_below, 1, glm::value_ptr(below));
  glBindVertexArray(empty_vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.draw_calls;

  // What this camera sees: opaque by material, then transparent far to near.
  const Frustum frustum(vp);
  struct Draw {
    const Item* item;
    GLuint texture;
    float distance;
  };
  std::vector<Draw> opaque, blended;
  for (const Item& it : items_) {
    // Layer 8 tests the bit of value 256. Masking with 31 keeps the shift in range, so layer 33
    // counts as layer 1.
    if ((camera.culling_mask & (1u << (static_cast<unsigned>(it.layer) & 31u))) == 0) continue;
    const Mesh& mesh = *it.model->mesh;
    const Vec3 lc = (mesh.bounds_min + mesh.bounds_max) * 0.5f;
    const Vec3 le = (mesh.bounds_max - mesh.bounds_min) * 0.5f;
    const Vec3 wc = Vec3(it.world * Vec4(lc, 1.0f));
    const glm::mat3 m3(it.world);
    // Half sizes of the world-aligned box around the turned one. A cube of half size 1 turned 45
    // degrees about y gets about 1.41 along x and z, and still 1 along y.
    const Vec3 we = glm::abs(m3[0]) * le.x + glm::abs(m3[1]) * le.y + glm::abs(m3[2]) * le.z;
    if (!frustum.Sees(wc, we)) {
      ++stats_.models_culled;
      continue;
    }
    // Looking the texture up may upload it, which changes the bound texture, so it is done before
    // the draw loop starts to track bindings.
    const Draw d{&it, cache_.TextureFor(it.model->look().texture), glm::length(wc - eye)};
    (it.model->look().transparent ? blended : opaque).push_back(d);
  }
  // Draws that share state end up side by side, texture first, so the loop below can skip repeated
  // changes; distance decides only between equal states.
  std::sort(opaque.begin(), opaque.end(), [](const Draw& a, const Draw& b) {
    const Material& ma = a.item->model->look();
    const Material& mb = b.item->model->look();
    if (a.texture != b.texture) return a.texture < b.texture;
    if (ma.lit != mb.lit) return ma.lit < mb.lit;
    if (ma.double_sided != mb.double_sided) return ma.double_sided < mb.double_sided;
    // One mesh's copies (the wheels) in a row keep its vertex arrays bound.
    if (a.item->model->mesh != b.item->model->mesh) return a.item->model->mesh < b.item->model->mesh;
    return a.distance < b.distance;  // near first: the depth test saves the far pixels
  });
  // Blending depends on order and these write no depth, so the farther ones must be painted first,
  // judged by the centres of their boxes.
  std::sort(blended.begin(), blended.end(), [](const Draw& a, const Draw& b) { return a.distance > b.distance; });

  glUseProgram(model_program_);
  glUniformMatrix4fv(u.view_projection, 1, GL_FALSE, glm::value_ptr(vp));
  glUniform3fv(u.camera, 1, glm::value_ptr(eye));
  glUniform1i(u.texture, 0);
  const float intensity = scene_->light != nullptr ? scene_->light->intensity : 1.0f;
  const Vec3 light_colour = (scene_->light != nullptr ? Rgb(scene_->light->color) : Vec3(1.0f, 0.97f, 0.9f)) * intensity;
  glUniform3fv(u.to_light, 1, glm::value_ptr(scene_->to_light));
  glUniform3fv(u.light_colour, 1, glm::value_ptr(light_colour));
  glUniform3fv(u.ambient, 1, glm::value_ptr(Rgb(env.ambient)));
  glUniform1i(u.fog, env.fog ? 1 : 0);
  glUniform2f(u.fog_range, env.fog_start, env.fog_end);
  glUniform3fv(u.fog_colour, 1, glm::value_ptr(Rgb(env.fog_color)));
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // clockwise seen from the front, in our left-handed axes
  // What the last draw left set: with a software GL every change costs, so
  // only what differs from the previous draw is sent.
  GLuint bound = 0, bound_vao = 0;
  // Neither 0 nor 1, so the first draw always sets both.
  int culling = -1, lit = -1;
  Vec2 scale(-1.0f);
  Vec4 colour(-1.0f);
  glm::mat4 world(1.0f);
  // Any matrix might be a real one, so a flag and not a special value tells that none has been
  // sent.
  bool has_world = false;
  auto draw = [&](const Draw& d) {
    const Model& model = *d.item->model;
    const Material& mat = model.look();
    if (d.texture != bound) {
      glBindTexture(GL_TEXTURE_2D, d.texture);
      bound = d.texture;
    }
    if (const int c = mat.double_sided ? 0 : 1; c != culling) {
      if (c == 1) glEnable(GL_CULL_FACE);
      else glDisable(GL_CULL_FACE);
      culling = c;
    }
    // The circuit's pieces mostly share one place: their matrices go once.
    if (!has_world || d.item->world != world) {
      world = d.item->world;
      has_world = true;
      // The inverse transpose keeps normals at right angles to the surface under uneven scale:
      // with scale (2, 1, 1) a normal's x is halved, not doubled.
      const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(world)));
      glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(world));
      glUniformMatrix3fv(u.normal_matrix, 1, GL_FALSE, glm::value_ptr(normal));
    }
    if (mat.texture_scale != scale) {
      scale = mat.texture_scale;
      glUniform2f(u.texture_scale, scale.x, scale.y);
    }
    if (const Vec4 c(mat.color.r, mat.color.g, mat.color.b, mat.color.a); c != colour) {
      colour = c;
      glUniform4f(u.colour, c.r, c.g, c.b, c.a);
    }
    if (const int l = mat.lit ? 1 : 0; l != lit) {
      lit = l;
      glUniform1i(u.lit, l);
    }
    const GpuMesh& g = cache_.MeshFor(model.mesh);
    if (g.vao != bound_vao) {
      glBindVertexArray(g.vao);
      bound_vao = g.vao;
    }
    glDrawElements(GL_TRIANGLES, g.index_count, GL_UNSIGNED_INT, nullptr);
    ++stats_.draw_calls;
    ++stats_.models_drawn;
  };
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  for (const Draw& d : opaque) draw(d);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces are still tested against the opaque depth but write none, so one cannot hide
  // another drawn after it.
  glDepthMask(GL_FALSE);
  const glm::mat4 identity(1.0f);
  const glm::mat3 identity3(1.0f);
  // Draws vertices already in world space, unlit and untinted. It bypasses the checks in draw, so
  // it must record every value it sends, or a later draw would skip a change it needs.
  auto draw_loose = [&](const std::vector<MeshVertex>& vertices, GLuint texture) {
    glDisable(GL_CULL_FACE);
    culling = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    bound = texture;
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix3fv(u.normal_matrix, 1, GL_FALSE, glm::value_ptr(identity3));
    world = identity;
    has_world = true;
    scale = Vec2(1.0f);
    glUniform2f(u.texture_scale, 1.0f, 1.0f);
    colour = Vec4(1.0f);
    glUniform4f(u.colour, 1.0f, 1.0f, 1.0f, 1.0f);
    lit = 0;
    glUniform1i(u.lit, 0);
    loose_buffers_.Bind(vertices.data(), vertices.size() * sizeof(MeshVertex));
    bound_vao = 0;
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++stats_.draw_calls;
  };
  // Marks and particles are of the default layer: a camera that leaves it
  // out (the minimap's) neither builds nor draws them.
  const bool default_layer = (camera.culling_mask & 1u) != 0;
  // Marks on the ground first, pulled toward the eye so they never sink into it.
  if (default_layer && trails_.Build(trail_vertices_)) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.0f, -2.0f);
    draw_loose(trail_vertices_, cache_.white());
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  for (const Draw& d : blended) draw(d);
  // Particles last, far to near, in one draw.
  if (default_layer && particles_.Build(eye, turn * Vec3(1, 0, 0), turn * Vec3(0, 1, 0), particle_vertices_)) {
    // Built from this camera's right and up directions in world space, so the vertices cannot be
    // reused for the next camera.
    draw_loose(particle_vertices_, cache_.TextureFor(kParticlePicture));
  }
  // The next camera's depth clear would do nothing while depth writes are off.
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
}

// Sets the state shared by all screen drawing: whole window, no scissor, depth test or culling,
// and alpha blending. width and height are output pixels; screen_w and screen_h are in the units
// of the vertices. It must come before SetOverlayCoverage, which writes to the program in use.
void Renderer::BeginOverlay(int width, int height, float screen_w, float screen_h) {
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(overlay_program_);
  glUniform2f(u_->overlay_screen, screen_w, screen_h);
  glUniform1i(u_->overlay_texture, 0);
}

void Renderer::SetOverlayCoverage(int coverage) { glUniform1i(u_->overlay_coverage, coverage); }

// Merges images and labels into one list by depth, lower painted first, so pictures and text can
// interleave. The note goes over them all.
void Renderer::DrawOverlay(int width, int height, const std::string& note) {
  struct Element {
    int depth;
    std::size_t order;
    const ScreenImage* image;
    const ScreenLabel* label;
  };
  std::vector<Element> elements;
  std::size_t order = 0;
  for (const ScreenImage* i : scene_->images) elements.push_back({i->depth(), order++, i, nullptr});
  for (const ScreenLabel* l : scene_->labels) elements.push_back({l->depth(), order++, nullptr, l});
  // The sort is stable: at equal depth images come before labels, each in walking order.
  std::stable_sort(elements.begin(), elements.end(), [](const Element& a, const Element& b) { return a.depth < b.depth; });

  BeginOverlay(width, height, static_cast<float>(width), static_cast<float>(height));
  glActiveTexture(GL_TEXTURE0);

  std::vector<float> batch;
  GLuint batch_texture = 0;
  int batch_coverage = 0;
  auto flush = [&] {
    if (batch.empty()) return;
    // Bound only now, because uploads made while the batch was filling may have changed the
    // binding.
    glBindTexture(GL_TEXTURE_2D, batch_texture);
    SetOverlayCoverage(batch_coverage);
    overlay_buffers_.Bind(batch.data(), batch.size() * sizeof(float));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size() / 8));
    ++stats_.draw_calls;
    batch.clear();
  };
  auto quad = [&](GLuint texture, int coverage, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                  float v1, const Vec4& c) {
    if (texture != batch_texture || coverage != batch_coverage) {
      flush();
      batch_texture = texture;
      batch_coverage = coverage;
    }
    // v0 is the picture's top row: the quad's top edge (y1).
    const float corners[6][4] = {{x0, y0, u0, v1}, {x1, y0, u1, v1}, {x1, y1, u1, v0},
                                 {x0, y0, u0, v1}, {x1, y1, u1, v0}, {x0, y1, u0, v0}};
    for (const auto& p : corners) batch.insert(batch.end(), {p[0], p[1], p[2], p[3], c.r, c.g, c.b, c.a});
  };

  for (const Element& e : elements) {
    if (e.image != nullptr) {
      const ScreenImage& img = *e.image;
      // Only zero sizes are skipped. A negative width swaps left and right and mirrors the
      // picture, which still shows because culling is off.
      if (img.rect.width == 0.0f || img.rect.height == 0.0f || img.color.a <= 0.0f) continue;
      // Colour 0.5 shows the picture as it is.
      const Vec4 c(img.color.r * 2.0f, img.color.g * 2.0f, img.color.b * 2.0f, img.color.a * 2.0f);
      quad(cache_.TextureFor(img.texture), 0, img.rect.x, img.rect.y, img.rect.x + img.rect.width,
           img.rect.y + img.rect.height, 0.0f, 0.0f, 1.0f, 1.0f, c);
      continue;
    }
    const ScreenLabel& label = *e.label;
    if (label.text.empty() || label.color.a <= 0.0f || label.font_size < 1) continue;
    const GpuFont* font = cache_.FontFor(std::min(label.font_size, 256));
    if (font == nullptr) continue;
    const TextBlock block = font->atlas->Layout(label.text);
    // pixel_offset is the anchor point, with y up. The block hangs down from top, so a lower
    // anchor at y 10 with a block 20 high puts top at 30.
    float left = label.pixel_offset.x, top = label.pixel_offset.y;
    switch (label.anchor) {
      case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter:
        left -= block.width * 0.5f;
        break;
      case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight:
        left -= block.width;
        break;
      default: break;
    }
    switch (label.anchor) {
      case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight:
        top += block.height * 0.5f;
        break;
      case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight:
        top += block.height;
        break;
      default: break;
    }
    left = std::round(left);
    top = std::round(top);
    const Vec4 c(label.color.r, label.color.g, label.color.b, label.color.a);
    for (const GlyphQuad& g : block.quads) {
      quad(font->texture, 1, left + g.x0, top + g.y0, left + g.x1, top + g.y1, g.u0, g.v0, g.u1, g.v1, c);
    }
  }
  if (!note.empty()) {
    // A thirtieth of the height but at least 12: a height of 720 gives 24, while 240 would give 8
    // and gets 12.
    if (const GpuFont* font = cache_.FontFor(std::max(12, height / 30))) {
      const TextBlock block = font->atlas->Layout(note);
      const float pad = static_cast<float>(font->atlas->pixel_size());
      const float left = pad, top = static_cast<float>(height) - 3.0f * pad;
      // A dark box, half a text size larger on each side, sets the note off from the picture. It
      // is queued before the glyphs, so it lies under them.
      quad(cache_.white(), 0, left - pad * 0.5f, top - block.height - pad * 0.5f, left + block.width + pad * 0.5f,
           top + pad * 0.5f, 0, 0, 1, 1, Vec4(0.0f, 0.0f, 0.0f, 0.7f));
      for (const GlyphQuad& g : block.quads) {
        quad(font->texture, 1, std::round(left + g.x0), std::round(top + g.y0), std::round(left + g.x1),
             std::round(top + g.y1), g.u0, g.v0, g.u1, g.v1, Vec4(1.0f));
      }
    }
  }
  flush();
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

// Marks a rectangle given in window pixels with y up. It sets its own overlay state, so it needs
// no earlier pass, but whatever is drawn after it can cover it.
void Renderer::DrawFocusRim(const PixelRect& r, int width, int height) {
  if (overlay_program_ == 0) return;
  constexpr float kRim = 3.0f;
  std::vector<float> v;
  // Four bars (bottom, top, left, right) of a frame `out` pixels outside the rectangle.
  auto frame = [&](float out, float thick, const Vec4& c) {
    const float x0 = r.x - out, y0 = r.y - out, x1 = r.x + r.width + out, y1 = r.y + r.height + out;
    const float bars[4][4] = {{x0, y0, x1, y0 + thick}, {x0, y1 - thick, x1, y1}, {x0, y0, x0 + thick, y1},
                              {x1 - thick, y0, x1, y1}};
    for (const auto& b : bars) {
      const float corners[6][2] = {{b[0], b[1]}, {b[2], b[1]}, {b[2], b[3]}, {b[0], b[1]}, {b[2], b[3]}, {b[0], b[3]}};
      for (const auto& p : corners) v.insert(v.end(), {p[0], p[1], 0.0f, 0.0f, c.r, c.g, c.b, c.a});
    }
  };
  // Amber, edged in dark so that it shows on light pictures too.
  frame(kRim + 1.0f, 1.0f, Vec4(0.0f, 0.0f, 0.0f, 0.6f));
  // The two frames meet without overlapping: for a left edge at 100 the dark line covers 96 to 97
  // and the amber 97 to 100.
  frame(kRim, kRim, Vec4(1.0f, 0.75f, 0.1f, 1.0f));
  BeginOverlay(width, height, static_cast<float>(width), static_cast<float>(height));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, cache_.white());
  SetOverlayCoverage(0);
  overlay_buffers_.Bind(v.data(), v.size() * sizeof(float));
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size() / 8));
  ++stats_.draw_calls;
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace rc
