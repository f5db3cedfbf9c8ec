// Pausing a race in a real window: Esc presses the settings button, the
// settings page is drawn over the stopped race, and Esc again continues.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "display.h"
#include "race_window.h"
#include "platform/physics.h"
#include "platform/picture.h"
#include "platform/screen_image.h"
#include "platform/window.h"

namespace rc {
namespace {

float Brightness(const Color& c) { return (c.r + c.g + c.b) / 3.0f; }

// The mean brightness of a rectangle given in rows from the top.
float Mean(const Picture& shot, const PixelRect& r) {
  float sum = 0.0f;
  int n = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
      sum += Brightness(shot.Get(x, y));
      ++n;
    }
  }
  return n > 0 ? sum / static_cast<float>(n) : 0.0f;
}

// A screen image's rectangle (bottom-left origin) in a picture's rows.
PixelRect Rows(const ScreenImage& img, float h) {
  return PixelRect{img.rect.x, h - img.rect.y - img.rect.height, img.rect.width, img.rect.height};
}

TEST(PauseWindow, EscShowsTheSettingsPageOverTheStoppedRace) {
  std::string why;
  if (!testing::EnsureDisplay(why)) GTEST_SKIP() << why;
  const std::string dir = ::testing::TempDir() + "rallycross_pause_" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  testing::RaceWindow race = testing::OpenRaceWindow("CIRCUITO_RALLYCROSS_0");
  ASSERT_NE(race.rt, nullptr) << race.error;
  Runtime& rt = *race.rt;
  GameWindow* window = race.window;
  rt.RunFrames(60);
  const float H = static_cast<float>(rt.screen_height());
  ASSERT_EQ(rt.screen_width(), 1280);

  const std::string before = dir + "/racing.png";
  rt.CaptureScreen(before);
  rt.Frame();
  const Picture racing = LoadPng(before);
  ASSERT_FALSE(racing.empty());

  window->InjectKey(Key::Escape, true);
  rt.RunFrames(3);
  window->InjectKey(Key::Escape, false);
  rt.RunFrames(3);
  ASSERT_EQ(rt.time().time_scale, 0.0f) << "paused";
  const std::string file = dir + "/paused.png";
  rt.CaptureScreen(file);
  rt.Frame();
  const Picture paused = LoadPng(file);
  ASSERT_EQ(paused.width, 1280);

  // The race dims behind the page: the sky at the top, above the page's
  // buttons, is much darker.
  const PixelRect sky{380, 4, 520, 10};
  EXPECT_LT(Mean(paused, sky), 0.6f * Mean(racing, sky));
  // The two sliders: a light thumb on a dark track, where the GUI drew them.
  int thumbs = 0;
  for (const GuiElement& e : rt.gui().elements()) {
    if (e.kind == GuiElementKind::SliderThumb) {
      ++thumbs;
      const PixelRect inner{e.rect.x + 6, e.rect.y + 6, e.rect.width - 12, e.rect.height - 12};
      EXPECT_GT(Mean(paused, inner), 0.7f) << "thumb at " << e.rect.x << "," << e.rect.y;
    }
  }
  EXPECT_EQ(thumbs, 2);
  // The continue button in green, and its caption over it.
  const ScreenImage& cont = *rt.Find("BotonContinuar")->GetScript<ScreenImage>();
  const PixelRect c = Rows(cont, H);
  const Color mid = paused.Get(static_cast<int>(c.x + 8), static_cast<int>(c.y + 8));
  EXPECT_GT(mid.g, mid.r + 0.15f);
  int white = 0;
  for (int y = static_cast<int>(c.y); y < static_cast<int>(c.y + c.height); ++y) {
    for (int x = static_cast<int>(c.x); x < static_cast<int>(c.x + c.width); ++x) {
      white += Brightness(paused.Get(x, y)) > 0.9f ? 1 : 0;
    }
  }
  EXPECT_GT(white, 40) << "the caption";
  // What is on wears a green mark: the sound effects and the manual buttons
  // at the start of a race; the music, off, and the other layouts do not.
  auto green_share = [&](const char* name) {
    const PixelRect r = Rows(*rt.Find(name)->GetScript<ScreenImage>(), H);
    int n = 0, green = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
        const Color p = paused.Get(x, y);
        green += p.g > 0.7f && p.r < 0.5f && p.b < 0.6f ? 1 : 0;
        ++n;
      }
    }
    return static_cast<float>(green) / static_cast<float>(std::max(n, 1));
  };
  EXPECT_GT(green_share("BotonSonidoMotor"), 0.08f);
  EXPECT_LT(green_share("BotonSonidoMusica"), 0.01f);
  // The automatic layout's card has a green pedal of its own.
  EXPECT_GT(green_share("BotonSeleccionControl_0"), green_share("BotonSeleccionControl_1") + 0.05f);
  EXPECT_LT(green_share("BotonSeleccionControl_3"), 0.01f);
  // The pause button is gone, and the tachometer with the HUD: its dark dial
  // gives way to the dimmed sky.
  EXPECT_FALSE(rt.Find("BotonMenuAjustes"));
  const PixelRect dial{1090, 60, 120, 120};
  EXPECT_LT(Mean(racing, dial), 0.2f);
  EXPECT_GT(Mean(paused, dial), Mean(racing, dial) + 0.08f);
  if (const char* keep = std::getenv("RC_KEEP_SHOTS")) std::filesystem::copy_file(file, std::string(keep) + "/paused.png", std::filesystem::copy_options::overwrite_existing);

  window->InjectKey(Key::Escape, true);
  rt.RunFrames(3);
  window->InjectKey(Key::Escape, false);
  rt.RunFrames(3);
  EXPECT_EQ(rt.time().time_scale, 1.0f) << "Esc again continues";
  EXPECT_TRUE(rt.Find("BotonMenuAjustes"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rc
