// Rain in a real window: on a rainy circuit, light streaks over the view
// that are gone once the rain's particles are switched off.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "display.h"
#include "race_window.h"
#include "platform/physics.h"
#include "platform/picture.h"
#include "platform/window.h"

namespace rc {
namespace {

float Brightness(const Color& c) { return (c.r + c.g + c.b) / 3.0f; }

TEST(RainWindow, StreaksFallOverTheGridWhileTheCarWaits) {
  std::string why;
  if (!testing::EnsureDisplay(why)) GTEST_SKIP() << why;
  const std::string dir = ::testing::TempDir() + "rallycross_rain_" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  testing::RaceWindow race = testing::OpenRaceWindow("CIRCUITO_RALLYCROSS_2_1");
  ASSERT_NE(race.rt, nullptr) << race.error;
  Runtime& rt = *race.rt;
  rt.RunFrames(90);  // the camera settles behind the waiting car
  auto shot = [&](const char* name) {
    const std::string file = dir + "/" + name;
    rt.CaptureScreen(file);
    rt.Frame();
    return LoadPng(file);
  };
  const Picture rain = shot("rain.png");
  ASSERT_EQ(rain.width, 1280);
  const ObjectRef lluvia = rt.Find("Lluvia");
  ASSERT_TRUE(lluvia);
  lluvia->SetActive(false);  // its script and its particles with it
  rt.RunFrames(70);  // the last drops reach the ground
  const Picture dry = shot("dry.png");
  ASSERT_EQ(dry.width, 1280);

  // In the plain sky, clear of the HUD, the start light and the mountains,
  // so that the chase camera's last settling does not count.
  const PixelRect skies[] = {{280, 20, 100, 180}, {490, 20, 50, 180}, {740, 20, 160, 60}};
  int lighter = 0, darker = 0;
  for (const PixelRect& r : skies) {
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
        const float d = Brightness(rain.Get(x, y)) - Brightness(dry.Get(x, y));
        lighter += d > 0.04f ? 1 : 0;
        darker += d < -0.04f ? 1 : 0;
      }
    }
  }
  EXPECT_GT(lighter, 60) << "light streaks of rain against the grey sky";
  EXPECT_LT(darker, lighter / 4) << "and not another change of the picture";
}

}  // namespace
}  // namespace rc
