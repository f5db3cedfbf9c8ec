// Keys that press touch zones, on a headless runtime with plain screen images.
#include <gtest/gtest.h>

#include <set>

#include "platform/key_touches.h"
#include "platform/runtime.h"
#include "platform/screen_image.h"

namespace rc {
namespace {

// Checks that held keys act as fingers on named screen zones, and as device tilt when no zone of
// their binding is shown. Frame() first lets KeyTouches turn the held set into input, then runs
// the runtime frame that publishes it, so a test changes held or a zone, calls Frame() and reads
// the outcome. The Up/W binding shows up as finger 100 and the Left binding as finger 101.
struct KeyTouchesTest : ::testing::Test {
  Runtime rt;
  std::set<Key> held;
  KeyTouches keys{{
      {{Key::Up, Key::W}, {"Gas", "RightHalf"}, 0.0f},
      {{Key::Left}, {"LeftButton"}, -0.5f},
  }};
  void SetUp() override {
    Zone("Gas", PixelRect{100, 100, 50, 50});
    Zone("RightHalf", PixelRect{640, 0, 640, 720});
    Zone("LeftButton", PixelRect{10, 10, 40, 40});
  }
  void Zone(const char* name, PixelRect r) { rt.CreateObject(name).AddScript<ScreenImage>().rect = r; }
  void Frame() {
    keys.Update(rt, [&](Key k) { return held.count(k) > 0; });
    rt.Frame();
  }
  const Touch* TouchOf(int finger) {
    for (const Touch& t : rt.input().touches()) {
      if (t.finger == finger) return &t;
    }
    return nullptr;
  }
};

TEST_F(KeyTouchesTest, AHeldKeyTouchesTheFirstShownZoneAtItsCentreUntilReleased) {
  held = {Key::W};
  Frame();
  const Touch* t = TouchOf(100);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->phase, TouchState::Began);
  // Gas starts at 100 and is 50 wide and high, so its centre is 100 + 50 / 2 = 125 on both axes.
  EXPECT_EQ(t->position, Vec2(125, 125));
  Frame();
  ASSERT_NE(TouchOf(100), nullptr);
  EXPECT_EQ(TouchOf(100)->phase, TouchState::Stationary);
  held.clear();
  Frame();
  ASSERT_NE(TouchOf(100), nullptr);
  EXPECT_EQ(TouchOf(100)->phase, TouchState::Ended);
  Frame();
  EXPECT_EQ(TouchOf(100), nullptr);
}

TEST_F(KeyTouchesTest, AHiddenZoneGivesWayToTheNextEvenWhileHeld) {
  held = {Key::Up};
  Frame();
  rt.Find("Gas")->SetActive(false);  // the control mode changed under the finger
  Frame();
  ASSERT_NE(TouchOf(100), nullptr);
  // The touch is now at the centre of RightHalf: 640 + 640 / 2 = 960 and 720 / 2 = 360.
  EXPECT_EQ(TouchOf(100)->position, Vec2(960, 360));
  EXPECT_NE(TouchOf(100)->phase, TouchState::Ended);
}

TEST_F(KeyTouchesTest, WithNoZoneShownTheKeyTiltsTheDeviceInstead) {
  held = {Key::Left};
  Frame();
  EXPECT_NE(TouchOf(101), nullptr);
  EXPECT_EQ(rt.input().acceleration(), Vec3(0, -1, 0));
  rt.Find("LeftButton")->SetActive(false);
  Frame();
  // The binding's -0.5 lands in x alone; y keeps the resting -1.
  EXPECT_EQ(rt.input().acceleration(), Vec3(-0.5f, -1, 0));
  held.clear();
  Frame();
  EXPECT_EQ(rt.input().acceleration(), Vec3(0, -1, 0));
  // Untouched by the keys, a tilt reported by a sensor stays.
  rt.input().set_acceleration(Vec3(0.3f, -1, 0));
  Frame();
  EXPECT_EQ(rt.input().acceleration(), Vec3(0.3f, -1, 0));
}

}  // namespace
}  // namespace rc
