// A game controller pressing touch zones, on a headless runtime laid out
// like each control mode: which zones the pad touches, where, and the tilt.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "platform/device_tilt.h"
#include "platform/pad_touches.h"
#include "platform/runtime.h"
#include "platform/screen_image.h"

namespace rc {
namespace {

PadBindings Bindings() {
  PadBindings b;
  b.accelerate = {"Gas", "RightHalf"};
  b.brake = {"Brake", "BottomBand", "LeftHalf"};
  b.left = {"Left"};
  b.right = {"Right"};
  b.camera = {"Camera"};
  b.pause = {"Pause", "Resume"};
  b.wheel_left = "WheelLeft";
  b.wheel_right = "WheelRight";
  return b;
}

enum class Mode { Manual, Automatic, Tilt, Wheel };

// A race screen laid out as one control mode, driven by the pad.
struct Rig {
  Runtime rt;
  PadTouches pad{Bindings()};
  void Layout(Mode m) {
    Zone("Camera", {600, 650, 80, 60});
    Zone("Pause", {1200, 650, 80, 60});
    switch (m) {
      case Mode::Manual:
        Zone("Gas", {1100, 200, 180, 180});
        Zone("Brake", {1100, 10, 180, 180});
        Zone("Left", {20, 10, 180, 180});
        Zone("Right", {240, 10, 180, 180});
        break;
      case Mode::Automatic:
        Zone("BottomBand", {0, 0, 1280, 200});
        Zone("Left", {20, 10, 180, 180});
        Zone("Right", {240, 10, 180, 180});
        break;
      case Mode::Tilt:
        Zone("RightHalf", {640, 0, 640, 720});
        Zone("LeftHalf", {0, 0, 640, 720});
        break;
      case Mode::Wheel:
        Zone("Gas", {1100, 200, 180, 180});
        Zone("Brake", {1100, 10, 180, 180});
        Zone("WheelLeft", {100, 0, 200, 300});
        Zone("WheelRight", {300, 0, 200, 300});
        break;
    }
  }
  void Zone(const char* name, PixelRect r) { rt.CreateObject(name).AddScript<ScreenImage>().rect = r; }
  void Frame(const PadState& s) {
    pad.Update(rt, s);
    rt.Frame();
  }
  // Zone name → where it is touched, over this frame's live touches.
  std::map<std::string, Vec2> Touched() {
    std::map<std::string, Vec2> out;
    for (const Touch& t : rt.input().touches()) {
      if (t.phase == TouchState::Ended) continue;
      for (const char* z : {"Gas", "Brake", "Left", "Right", "Camera", "Pause", "BottomBand", "RightHalf", "LeftHalf",
                            "WheelLeft", "WheelRight"}) {
        const ObjectRef o = rt.Find(z);
        if (o && o->GetScript<ScreenImage>()->HitTest(t.position)) {
          out.emplace(z, t.position);
          break;  // the first zone hit, as the controller tests them
        }
      }
    }
    return out;
  }
};

struct PadTouchesTest : Rig, ::testing::Test {};

struct Case {
  const char* what;
  Mode mode;
  PadState pad;
  std::map<std::string, Vec2> touched;  // zone → touch point
  float tilt_x;                         // acceleration's x afterwards
};

TEST(PadTouches, EachControlModeGetsItsZonesOrTiltFromTheStickTriggersAndButtons) {
  const float full_tilt = std::sqrt(0.5f);
  const Case cases[] = {
      {"resting pad", Mode::Manual, {}, {}, 0.0f},
      {"trigger presses gas", Mode::Manual, {0, 1, 0}, {{"Gas", {1190, 290}}}, 0.0f},
      {"half-pressed trigger presses", Mode::Manual, {0, 0.5f, 0}, {{"Gas", {1190, 290}}}, 0.0f},
      {"light trigger does not", Mode::Manual, {0, 0.3f, 0}, {}, 0.0f},
      {"brake and steer left", Mode::Manual, {-1, 0, 1}, {{"Brake", {1190, 100}}, {"Left", {110, 100}}}, 0.0f},
      {"stick past dead zone presses right", Mode::Manual, {0.4f, 0, 0}, {{"Right", {330, 100}}}, 0.0f},
      {"stick drift presses nothing", Mode::Manual, {0.2f, 0, 0}, {}, 0.0f},
      {"camera and pause", Mode::Manual, {0, 0, 0, true, true}, {{"Camera", {640, 680}}, {"Pause", {1240, 680}}},
       0.0f},
      {"automatic: brake is the bottom band", Mode::Automatic, {0, 0, 1}, {{"BottomBand", {640, 100}}}, 0.0f},
      {"automatic: steering buttons lie over the band", Mode::Automatic, {1, 0, 0}, {{"Right", {330, 100}}}, 0.0f},
      {"tilt: gas is the right half", Mode::Tilt, {0, 1, 0}, {{"RightHalf", {960, 360}}}, 0.0f},
      {"tilt: brake is the left half", Mode::Tilt, {0, 0, 1}, {{"LeftHalf", {320, 360}}}, 0.0f},
      {"tilt: full stick right", Mode::Tilt, {1, 0, 0}, {}, full_tilt},
      {"tilt: half stick left", Mode::Tilt, {-0.5f, 0, 0}, {}, -0.5f},
      {"tilt: drift does not tilt", Mode::Tilt, {0.1f, 0, 0}, {}, 0.0f},
      {"wheel: full right at the wheel's edge", Mode::Wheel, {1, 0, 0}, {{"WheelRight", {500, 150}}}, 0.0f},
      {"wheel: half left, half a half off centre", Mode::Wheel, {-0.5f, 0, 0}, {{"WheelLeft", {200, 150}}}, 0.0f},
      {"wheel: beyond full stays on the wheel", Mode::Wheel, {-3, 0, 0}, {{"WheelLeft", {100, 150}}}, 0.0f},
      {"wheel: gas and brake", Mode::Wheel, {0, 1, 1}, {{"Gas", {1190, 290}}, {"Brake", {1190, 100}}}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.Layout(c.mode);
    rig.Frame(c.pad);
    EXPECT_EQ(rig.Touched(), c.touched);
    EXPECT_NEAR(rig.rt.input().acceleration().x, c.tilt_x, 1e-5f);
    // The tilt mode's steering input, 2·x·|x|, is the stick's amount.
    if (c.tilt_x != 0.0f) {
      EXPECT_NEAR(2.0f * c.tilt_x * std::abs(c.tilt_x), c.pad.steer, 1e-5f);
    }
  }
}

TEST_F(PadTouchesTest, ReleasingLiftsTheFingersAndLevelsTheDeviceToItsRest) {
  Layout(Mode::Tilt);
  Frame({1, 1, 0});
  ASSERT_EQ(Touched().size(), 1u);
  EXPECT_GT(rt.input().acceleration().x, 0.0f);
  pad.Update(rt, {}, Vec3(0.1f, -0.9f, 0.2f));
  rt.Frame();
  EXPECT_TRUE(Touched().empty());
  ASSERT_EQ(rt.input().touch_count(), 1);
  EXPECT_EQ(rt.input().touches()[0].phase, TouchState::Ended);
  EXPECT_EQ(rt.input().acceleration(), Vec3(0.1f, -0.9f, 0.2f));
  // While the stick rests, a sensor's later readings are left alone.
  rt.input().set_acceleration(Vec3(0.3f, -1, 0));
  Frame({});
  EXPECT_EQ(rt.input().acceleration(), Vec3(0.3f, -1, 0));
}

TEST_F(PadTouchesTest, MovingTheStickDragsTheWheelTouchAndCrossingTheCentreChangesHalf) {
  Layout(Mode::Wheel);
  Frame({0.5f, 0, 0});
  ASSERT_EQ(rt.input().touch_count(), 1);
  Frame({0.8f, 0, 0});
  ASSERT_EQ(rt.input().touch_count(), 1);
  EXPECT_EQ(rt.input().touches()[0].phase, TouchState::Moved);
  EXPECT_EQ(rt.input().touches()[0].position, Vec2(460, 150));
  Frame({-0.8f, 0, 0});  // a new touch in the other half, the old one lifted
  EXPECT_EQ(Touched(), (std::map<std::string, Vec2>{{"WheelLeft", {140, 150}}}));
  Frame({});
  for (const Touch& t : rt.input().touches()) EXPECT_EQ(t.phase, TouchState::Ended) << t.finger;
}

TEST(DeviceTilt, ASensorAtRestReadsAsGravityPullingDown) {
  const float upright[3] = {0.0f, kStandardGravity, 0.0f};
  EXPECT_EQ(AccelerationFromSensor(upright), Vec3(0, -1, 0));
  const float right_side_down[3] = {-kStandardGravity * 0.5f, kStandardGravity * 0.5f, 0.0f};
  const Vec3 a = AccelerationFromSensor(right_side_down);
  EXPECT_FLOAT_EQ(a.x, 0.5f);  // tilting right steers right
  EXPECT_FLOAT_EQ(a.y, -0.5f);
}

// Held at rest in each way the picture can be turned, the device reads
// gravity straight down the screen; tipped towards the screen's right, it
// steers right.
TEST(DeviceTilt, TheSensorTurnsWithThePicture) {
  struct Case {
    ScreenTurn turn;
    Vec3 sky;    // the device's own axis that points up, in m/s² read at rest
    Vec3 right;  // its axis that points to the screen's right
  };
  const float g = kStandardGravity;
  for (const Case& c : {Case{ScreenTurn::kUpright, {0, g, 0}, {1, 0, 0}},
                        Case{ScreenTurn::kRightSideUp, {g, 0, 0}, {0, -1, 0}},
                        Case{ScreenTurn::kLeftSideUp, {-g, 0, 0}, {0, 1, 0}},
                        Case{ScreenTurn::kUpsideDown, {0, -g, 0}, {-1, 0, 0}}}) {
    SCOPED_TRACE(static_cast<int>(c.turn));
    const float rest[3] = {c.sky.x, c.sky.y, c.sky.z};
    const Vec3 a = AccelerationFromSensor(rest, c.turn);
    EXPECT_NEAR(a.x, 0.0f, 1e-6f);
    EXPECT_NEAR(a.y, -1.0f, 1e-6f);
    // Right side tipped down: half of gravity pulls towards the screen's right,
    // so the reading pushes half a g against it.
    const Vec3 tipped = c.sky * 0.5f - c.right * (0.5f * g);
    const float reading[3] = {tipped.x, tipped.y, tipped.z};
    EXPECT_NEAR(AccelerationFromSensor(reading, c.turn).x, 0.5f, 1e-6f);
  }
}

}  // namespace
}  // namespace rc
