// The renderer on a scene of known pieces, in both shader dialects: sky,
// a lit and an unlit model, a second camera in its own corner, culling,
// and screen images stacked by depth.
#include <gtest/gtest.h>

#include <filesystem>

#include "display.h"
#include "platform/camera.h"
#include "platform/environment.h"
#include "platform/model.h"
#include "platform/picture.h"
#include "platform/screen_image.h"
#include "platform/window.h"

namespace rc {
namespace {

std::shared_ptr<const Mesh> Square(float half) {
  auto m = std::make_shared<Mesh>();
  // Facing -z, toward a camera that looks along +z.
  m->AddQuad(Vec3(-half, -half, 0), Vec3(-half, half, 0), Vec3(half, half, 0), Vec3(half, -half, 0), Vec4(1.0f));
  m->ComputeBounds();
  return m;
}

Model& Put(Runtime& rt, const char* name, Vec3 at, Color colour, std::shared_ptr<const Mesh> mesh) {
  Object& o = rt.CreateObject(name);
  o.set_position(at);
  Model& m = o.AddScript<Model>();
  m.mesh = std::move(mesh);
  m.material.color = colour;
  m.material.lit = false;
  return m;
}

bool Near(const Color& c, float r, float g, float b) {
  return std::abs(c.r - r) < 0.06f && std::abs(c.g - g) < 0.06f && std::abs(c.b - b) < 0.06f;
}

class RendererTest : public ::testing::TestWithParam<bool> {};

TEST_P(RendererTest, DrawsWhatEachCameraSeesAndTheScreenImagesOnTop) {
  std::string why;
  if (!testing::EnsureDisplay(why)) GTEST_SKIP() << why;
  RuntimeOptions ro;
  ro.headless = false;
  Runtime rt(ro);
  WindowOptions wo;
  wo.es_shaders = GetParam();
  std::string error;
  auto window = GameWindow::Open(rt, wo, error);
  ASSERT_NE(window, nullptr) << error;
  GameWindow& win = *window;
  rt.AddSystem(std::move(window));
  ASSERT_EQ(rt.screen_width(), 1280);

  Environment& env = rt.CreateObject("Entorno").AddScript<Environment>();
  env.sky_zenith = env.sky_horizon = {0.2f, 0.4f, 0.8f, 1};
  env.fog = false;
  rt.CreateObject("Vista").AddScript<ViewCamera>();  // at the origin, looking along +z
  Put(rt, "Rojo", Vec3(0, 0, 10), {1, 0, 0, 1}, Square(2.0f));
  Put(rt, "Detras", Vec3(0, 0, -10), {0, 1, 0, 1}, Square(2.0f));  // behind: culled
  // A second view in the top-right quarter, drawn after the first.
  Object& top = rt.CreateObject("Cenital");
  top.set_position(Vec3(100, 0, -5));
  ViewCamera& ortho = top.AddScript<ViewCamera>();
  ortho.orthographic = true;
  ortho.orthographic_size = 1.0f;
  ortho.depth = 1;
  ortho.viewport = ViewportRect{0.75f, 0.75f, 0.25f, 0.25f};
  Put(rt, "Verde", Vec3(100, 0, 0), {0, 1, 0, 1}, Square(3.0f));
  // A layer the top view leaves out, right in front of it.
  ortho.culling_mask = ~(1u << 5);
  Put(rt, "Oculto", Vec3(100, 0, -2), {1, 1, 1, 1}, Square(3.0f)).object().set_layer(5);
  // Two screen images over each other: the deeper one (higher z) on top,
  // whatever the order they were made in.
  Object& front = rt.CreateObject("Delante");
  front.set_local_position(Vec3(0, 0, 2));
  ScreenImage& a = front.AddScript<ScreenImage>();
  a.rect = PixelRect{100, 100, 100, 100};
  a.color = {0.5f, 0.5f, 0.0f, 0.5f};  // yellow: 0.5 is neutral
  Object& back = rt.CreateObject("Detras2D");
  back.set_local_position(Vec3(0, 0, 1));
  ScreenImage& b = back.AddScript<ScreenImage>();
  b.rect = PixelRect{150, 150, 100, 100};
  b.color = {0.0f, 0.0f, 0.5f, 0.5f};

  const std::string file = ::testing::TempDir() + "renderer_" + std::to_string(GetParam()) + ".png";
  rt.CaptureScreen(file);
  rt.Frame();
  const Picture shot = LoadPng(file);
  std::filesystem::remove(file);
  ASSERT_EQ(shot.width, 1280);
  EXPECT_TRUE(Near(shot.Get(640, 360), 1, 0, 0));         // the red square ahead
  EXPECT_TRUE(Near(shot.Get(640, 60), 0.2f, 0.4f, 0.8f));  // sky above it
  EXPECT_TRUE(Near(shot.Get(1120, 90), 0, 1, 0));          // the top view's green (rows from the top)
  EXPECT_TRUE(Near(shot.Get(900, 360), 0.2f, 0.4f, 0.8f)); // outside that view: the first one's sky
  EXPECT_TRUE(Near(shot.Get(175, 720 - 175), 1, 1, 0));    // the overlap shows the deeper image
  EXPECT_TRUE(Near(shot.Get(230, 720 - 230), 0, 0, 1));
  EXPECT_EQ(win.stats().cameras, 2);
  EXPECT_GE(win.stats().models_culled, 2);  // behind the first camera; the first square from the top view
}

INSTANTIATE_TEST_SUITE_P(Dialects, RendererTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Es300") : std::string("Core33"); });

}  // namespace
}  // namespace rc
