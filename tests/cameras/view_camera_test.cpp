// The camera settings object: its pixel rectangle on the screen and which
// cameras are drawn, in which order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/game.h"

namespace rc {
namespace {

// The tests set up cameras in a bare runtime and read the results back without stepping a frame,
// so both the rectangle and the list of shown cameras must be worked out from the current state
// when asked. The first resizes the screen under a set rectangle; the second switches a group of
// objects off and on.
TEST(ViewCameraTest, APixelRectangleIsKeptAsFractionsOfTheScreen) {
  Runtime rt;
  ViewCamera& cam = rt.CreateObject("Minimapa").AddScript<ViewCamera>();
  EXPECT_EQ(cam.pixel_rect(), (PixelRect{0.0f, 0.0f, 1280.0f, 720.0f}));  // the whole screen by default
  cam.set_pixel_rect(PixelRect{544.0f, 508.8f, 192.0f, 192.0f});
  const PixelRect r = cam.pixel_rect();
  EXPECT_NEAR(r.x, 544.0f, 1e-3f);
  EXPECT_NEAR(r.y, 508.8f, 1e-3f);
  EXPECT_NEAR(r.width, 192.0f, 1e-3f);
  EXPECT_NEAR(r.height, 192.0f, 1e-3f);
  rt.set_screen_size(640, 360);
  // 544 / 1280 = 0.425 of the width, and 0.425 * 640 = 272.
  EXPECT_NEAR(cam.pixel_rect().x, 272.0f, 1e-3f);
  EXPECT_NEAR(cam.pixel_rect().height, 96.0f, 1e-3f);
}

TEST(ViewCameraTest, OnlyLiveCamerasAreDrawnLowestDepthFirst) {
  Runtime rt;
  auto camara = [&](const char* nombre, int depth, Object* padre = nullptr) -> ViewCamera& {
    ViewCamera& c = rt.CreateObject(nombre, padre).AddScript<ViewCamera>();
    c.depth = depth;
    return c;
  };
  // The deepest camera is created first, so creation order alone would fail; the two at depth 0
  // must keep theirs.
  camara("Mapa", 5);
  camara("Principal", 0);
  camara("Apagada", 1).set_enabled(false);
  Object& grupo = rt.CreateObject("Grupo");
  // This camera stays enabled itself and is hidden only through its inactive parent.
  camara("Escondida", 2, &grupo);
  camara("Segunda", 0);
  grupo.SetActive(false);
  auto nombres = [&] {
    std::vector<std::string> n;
    for (const auto& c : ShownCameras(rt)) n.push_back(c->object().name());
    return n;
  };
  EXPECT_EQ(nombres(), (std::vector<std::string>{"Principal", "Segunda", "Mapa"}));
  grupo.SetActive(true);
  EXPECT_EQ(nombres(), (std::vector<std::string>{"Principal", "Segunda", "Escondida", "Mapa"}));
}

}  // namespace
}  // namespace rc
