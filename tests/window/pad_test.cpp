// A game controller in a real window: a virtual pad plugged into SDL drives
// the car through the touch zones, and unplugging it lets go of them.
#include <gtest/gtest.h>

#include "cameras/cambio_camara.h"
#include "display.h"
#include "race_window.h"
#include "platform/physics.h"
#include "platform/screen_image.h"
#include "platform/window.h"
#include "race/gestionar_salida.h"

namespace rc {
namespace {

struct PadRace : ::testing::Test {
  std::unique_ptr<Runtime> rt;
  GameWindow* window = nullptr;
  void SetUp() override {
    std::string why;
    if (!testing::EnsureDisplay(why)) GTEST_SKIP() << why;
    testing::RaceWindow race = testing::OpenRaceWindow("CIRCUITO_RALLYCROSS_0");
    ASSERT_NE(race.rt, nullptr) << race.error;
    rt = std::move(race.rt);
    window = race.window;
  }
  void Pad(const PadState& s) {
    std::string error;
    ASSERT_TRUE(window->InjectPad(s, error)) << error;
  }
  float Speed() { return testing::PlayerSpeed(*rt); }
  void RunSeconds(float s, float* top = nullptr) { testing::RunSeconds(*rt, s, top); }
  bool TouchedAtCentreOf(const char* zone) {
    const Vec2 centre = rt->Find(zone)->GetScript<ScreenImage>()->rect.Centre();
    for (const Touch& t : rt->input().touches()) {
      if (t.phase != TouchState::Ended && glm::length(t.position - centre) < 0.5f) return true;
    }
    return false;
  }
};

TEST_F(PadRace, TriggerStickAndButtonsDriveTheCarUntilThePadIsUnplugged) {
  Pad({});  // plugged in at rest: nothing pressed
  const ScriptRef<GestionarSalida> lights = rt->Find("GameLogic")->GetScript<GestionarSalida>();
  for (int i = 0; i < 60 * 20 && !lights->GetSalidaPermitida(); ++i) rt->Frame();
  ASSERT_TRUE(lights->GetSalidaPermitida());
  RunSeconds(0.5f);
  EXPECT_LT(Speed(), 1.0f);
  EXPECT_EQ(rt->input().touch_count(), 0);

  Pad({0.0f, 1.0f, 0.0f});
  rt->Frame();
  EXPECT_TRUE(TouchedAtCentreOf("ControlACELERADOR"));
  float top = 0.0f;
  RunSeconds(6.0f, &top);
  EXPECT_GT(top * 3.6f, 40.0f);

  Pad({-1.0f, 1.0f, 0.0f});  // full left on the stick presses the left button
  rt->Frame();
  EXPECT_TRUE(TouchedAtCentreOf("ControlIZQUIERDA"));
  EXPECT_TRUE(TouchedAtCentreOf("ControlACELERADOR"));

  // Y steps the camera view once per press.
  const ScriptRef<CambioCamara> views = rt->Find("GameLogic")->GetScript<CambioCamara>();
  const int view = views->GetEstadoCamara();
  Pad({0.0f, 1.0f, 0.0f, true});
  RunSeconds(0.2f);
  Pad({0.0f, 1.0f, 0.0f, false});
  RunSeconds(0.1f);
  EXPECT_EQ(views->GetEstadoCamara(), (view + 1) % 6);

  // Start pauses, and again continues.
  Pad({0.0f, 0.0f, 0.0f, false, true});
  rt->RunFrames(3);
  Pad({});
  rt->RunFrames(3);
  EXPECT_EQ(rt->time().time_scale, 0.0f) << "paused";
  Pad({0.0f, 0.0f, 0.0f, false, true});
  rt->RunFrames(3);
  Pad({});
  rt->RunFrames(3);
  EXPECT_EQ(rt->time().time_scale, 1.0f) << "Start again continues";

  // Unplugged with the trigger held: the finger lifts and the car coasts.
  Pad({0.0f, 1.0f, 0.0f});
  rt->Frame();
  ASSERT_TRUE(TouchedAtCentreOf("ControlACELERADOR"));
  window->UnplugPad();
  RunSeconds(0.1f);
  EXPECT_FALSE(TouchedAtCentreOf("ControlACELERADOR"));
  EXPECT_EQ(rt->input().touch_count(), 0);
}

}  // namespace
}  // namespace rc
