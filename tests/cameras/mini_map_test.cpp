// The minimap camera's placement and the markers that follow the cars.
#include <gtest/gtest.h>

#include "cameras/mini_map.h"
#include "cameras/objeto_mini_map.h"
#include "platform/object.h"
#include "platform/runtime.h"

namespace rc {
namespace {

// Both tests place objects in a bare runtime, step a frame so that the scripts act, and compare
// the result with numbers worked out by hand. The first checks the camera's rectangle and clip
// planes for two screen sizes, the second how markers found by tag follow a car.
TEST(MiniMap, IsASquareAtTheTopCentreWithItsClipPlanes) {
  struct Case {
    int w, h;
    PixelRect rect;
  };
  // The side is 15% of the screen width: 1280 * 0.15 = 192. The left edge is 640 - 96 = 544, and
  // the lower edge lies 1.1 sides below the top, 720 - 211.2 = 508.8.
  const Case cases[] = {
      {1280, 720, {544.0f, 508.8f, 192.0f, 192.0f}},
      {801, 600, {400.0f - 60.075f, 600.0f - 132.165f, 120.15f, 120.15f}},  // W div 2 truncates
  };
  for (const Case& c : cases) {
    RuntimeOptions ro;
    ro.screen_width = c.w;
    ro.screen_height = c.h;
    Runtime rt(ro);
    Object& o = rt.CreateObject("CamaraMiniMap");
    ViewCamera& cam = o.AddScript<ViewCamera>();
    o.AddScript<MiniMap>().camara = ScriptRef<ViewCamera>(o.ref(), &cam);
    rt.Frame();
    const PixelRect r = cam.pixel_rect();
    EXPECT_NEAR(r.x, c.rect.x, 1e-3f) << c.w;
    EXPECT_NEAR(r.y, c.rect.y, 1e-3f) << c.w;
    EXPECT_NEAR(r.width, c.rect.width, 1e-3f) << c.w;
    EXPECT_NEAR(r.height, c.rect.height, 1e-3f) << c.w;
    EXPECT_EQ(cam.orthographic_size, 500.0f);
    EXPECT_EQ(cam.far_clip, 500.0f);
    EXPECT_EQ(cam.near_clip, 0.2f);
  }
}

TEST(ObjetoMiniMap, FollowsItsCarOverHeadAndTurnsOnlyWhenAsked) {
  Runtime rt;
  Object& car = rt.CreateObject("Coche");
  car.set_tag("Player");
  car.set_position(Vec3(10, 3, 20));
  car.set_euler_angles(Vec3(0, 30, 0));
  Object& fixed = rt.CreateObject("Marca");
  fixed.set_position(Vec3(0, 100, 0));
  // The marker takes x and z from the car but keeps its own height of 100, whatever the car's y.
  fixed.AddScript<ObjetoMiniMap>().TagObjetivo = "Player";
  Object& turning = rt.CreateObject("MarcaGira");
  ObjetoMiniMap& g = turning.AddScript<ObjetoMiniMap>();
  g.TagObjetivo = "Player";
  g.activar_rotacion = true;
  rt.Frame();
  EXPECT_EQ(fixed.position(), Vec3(10, 100, 20));
  EXPECT_NEAR(fixed.euler_angles().y, 30.0f, 1e-3f);  // taken once, at the first frame
  // Place and heading change together, so the next frame tells the two markers apart by heading
  // alone.
  car.set_position(Vec3(-5, 8, 40));
  car.set_euler_angles(Vec3(0, 90, 0));
  rt.Frame();
  EXPECT_EQ(fixed.position(), Vec3(-5, 100, 40));
  EXPECT_NEAR(fixed.euler_angles().y, 30.0f, 1e-3f);
  EXPECT_NEAR(turning.euler_angles().y, 90.0f, 1e-3f);
}

}  // namespace
}  // namespace rc
