// The game in a real window (Xvfb where there is no screen): what the
// player sees and what the keyboard does.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "display.h"
#include "race_window.h"
#include "platform/physics.h"
#include "platform/picture.h"
#include "platform/screen_image.h"
#include "platform/window.h"
#include "cameras/cambio_camara.h"
#include "race/gestionar_salida.h"

namespace rc {
namespace {

struct Outcome {
  int exit_code;
  std::string out;
};

Outcome Shell(const std::string& cmd) {
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  std::string out;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  const int status = pclose(p);
  return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

bool Sky(const Color& c) { return c.b > c.r + 0.08f && c.b > 0.55f; }

// Pixels of `shot` (rows from the top) inside a rectangle that pass `test`, as a fraction.
template <typename Test>
float Share(const Picture& shot, int x0, int y0, int x1, int y1, Test&& test) {
  int hits = 0, all = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      hits += test(shot.Get(x, y)) ? 1 : 0;
      ++all;
    }
  }
  return all > 0 ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
}

struct WindowTest : ::testing::Test {
  std::string dir;
  void SetUp() override {
    std::string why;
    if (!testing::EnsureDisplay(why)) GTEST_SKIP() << why;
    dir = ::testing::TempDir() + "rallycross_window_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }
};

TEST_F(WindowTest, ScreenshotsShowSkyTrackAndHud) {
  // In the sanitizer build the game's own leak check would stop at the
  // unloaded GL driver's leftovers (see display.cpp); its other checks stay on.
  const Outcome r = Shell("cd " + dir + " && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " + RC_BINARY_DIR + "/rallycross --stage 0 --car 13 --autopilot --seed 7 --store " +
                        dir + "/s.db --screenshot-at 2,8 --report");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("\"final_scene\":\"CIRCUITO_RALLYCROSS_0\""), std::string::npos) << r.out;
  ASSERT_TRUE(std::filesystem::exists(dir + "/shot-2.png")) << r.out;
  const Picture shot = LoadPng(dir + "/shot-8.png");
  ASSERT_EQ(shot.width, 1280);
  ASSERT_EQ(shot.height, 720);
  // Sky over the top rows, away from the read-outs.
  EXPECT_GT(Share(shot, 0, 0, 1280, 12, Sky), 0.6f);
  // Below the horizon: ground everywhere, and the brown of the dirt track ahead.
  EXPECT_LT(Share(shot, 0, 420, 1280, 720, Sky), 0.02f);
  EXPECT_GT(Share(shot, 0, 420, 1280, 720, [](const Color& c) { return c.r > c.b + 0.1f && c.r > c.g; }), 0.2f);
  // The camera button: opaque, a dark rim round a white camera, top right
  // left of the tachometer (W div 14 square, its left edge 1.15 sides left of
  // the dial's, its top 0.15 sides down).
  const int side = 1280 / 14;
  const int bx = static_cast<int>(1280 - 0.2f * 1280 - 1.15f * side), by = static_cast<int>(1.15f * side) - side;
  const Color rim = shot.Get(bx + 6, by + side / 2);
  const Color glyph = shot.Get(bx + side / 2 - 25, by + side / 2 + 12);
  EXPECT_LT(rim.r + rim.g + rim.b, 0.6f) << bx << "," << by;
  EXPECT_GT(glyph.r + glyph.g + glyph.b, 2.4f);
  // The minimap at the top centre: the field from above, not the sky.
  EXPECT_GT(Share(shot, 552, 28, 728, 204, [](const Color& c) { return c.g > c.b && c.g > c.r; }), 0.5f);
  // The lap and position line, white text in the third read-out at the top left.
  EXPECT_GT(Share(shot, 20, 140, 220, 170, [](const Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }), 0.04f);
}

// A touch script drives the window run as it drives a headless one, and a
// shot is taken while the race is paused (its game time stopped).
TEST_F(WindowTest, AScriptedTouchPausesTheWindowAndTheShotShowsThePage) {
  { std::ofstream(dir + "/pause.txt") << "time 9 begin 0 at BotonMenuAjustes\ntime 9.1 end 0\n"; }
  const Outcome r = Shell("cd " + dir + " && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " + RC_BINARY_DIR +
                          "/rallycross --stage 0 --car 13 --seed 7 --store " + dir + "/s.db --script pause.txt" +
                          " --screenshot-at 8,11");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const Picture racing = LoadPng(dir + "/shot-8.png");
  const Picture paused = LoadPng(dir + "/shot-11.png");
  ASSERT_EQ(paused.width, 1280);
  auto white = [](const Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
  // The tachometer's white ticks top right while racing, gone on the page.
  EXPECT_GT(Share(racing, 1030, 0, 1280, 250, white), 0.03f);
  EXPECT_LT(Share(paused, 1030, 0, 1280, 250, white), 0.002f);
  // The sky is dimmed behind the page.
  EXPECT_GT(Share(racing, 0, 0, 1280, 12, Sky), 0.6f);
  EXPECT_LT(Share(paused, 0, 0, 1280, 12, Sky), 0.05f);
}

TEST_F(WindowTest, BadScreenshotTimesAreRefused) {
  const Outcome r = Shell(std::string(RC_BINARY_DIR) + "/rallycross --store " + dir + "/s.db --screenshot-at 3,soon");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.out.find("'soon'"), std::string::npos) << r.out;
}

TEST(WindowWithoutDisplay, SaysSoAndStops) {
  const std::string dir = ::testing::TempDir();
  const Outcome r = Shell("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(RC_BINARY_DIR) + "/rallycross --store " + dir +
                          "/no_display.db --frames 5");
  std::filesystem::remove(dir + "/no_display.db");
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("--headless"), std::string::npos) << r.out;
}

// A race in this process, its window fed with key events.
struct KeyRace : WindowTest {
  std::unique_ptr<Runtime> rt;
  GameWindow* window = nullptr;
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    testing::RaceWindow race = testing::OpenRaceWindow("CIRCUITO_RALLYCROSS_0");
    ASSERT_NE(race.rt, nullptr) << race.error;
    rt = std::move(race.rt);
    window = race.window;
  }
  float Speed() { return testing::PlayerSpeed(*rt); }
  void RunSeconds(float s, float* top = nullptr) { testing::RunSeconds(*rt, s, top); }
};

TEST_F(KeyRace, HeldKeysPressTheZonesAndDriveTheCar) {
  const ScriptRef<GestionarSalida> lights = rt->Find("GameLogic")->GetScript<GestionarSalida>();
  for (int i = 0; i < 60 * 20 && !lights->GetSalidaPermitida(); ++i) rt->Frame();
  ASSERT_TRUE(lights->GetSalidaPermitida());
  RunSeconds(0.5f);
  EXPECT_LT(Speed(), 1.0f);  // nobody pressed anything

  window->InjectKey(Key::Up, true);
  rt->Frame();
  // The accelerator zone is touched at its centre, as a finger would.
  const Vec2 centre = rt->Find("ControlACELERADOR")->GetScript<ScreenImage>()->rect.Centre();
  bool touched = false;
  for (const Touch& t : rt->input().touches()) touched = touched || glm::length(t.position - centre) < 0.5f;
  EXPECT_TRUE(touched);
  float top = 0.0f;
  RunSeconds(6.0f, &top);
  EXPECT_GT(top * 3.6f, 40.0f);

  window->InjectKey(Key::Up, false);
  window->InjectKey(Key::Space, true);
  const float before = Speed();
  RunSeconds(1.5f);
  EXPECT_LT(Speed(), before - 5.0f);
  window->InjectKey(Key::Space, false);

  // C steps the camera view once per press.
  const ScriptRef<CambioCamara> views = rt->Find("GameLogic")->GetScript<CambioCamara>();
  const int view = views->GetEstadoCamara();
  window->InjectKey(Key::C, true);
  RunSeconds(0.2f);
  window->InjectKey(Key::C, false);
  RunSeconds(0.1f);
  EXPECT_EQ(views->GetEstadoCamara(), (view + 1) % 6);

  // The mouse is finger 0: a click on the camera button (the window counts
  // rows from the top, the screen from the bottom) steps the view again.
  const PixelRect button = rt->Find("BotonCambioCamara")->GetScript<ScreenImage>()->rect;
  const Vec2 click(button.x + button.width * 0.5f, 720.0f - (button.y + button.height * 0.5f));
  window->InjectMouseButton(click, true);
  rt->Frame();
  const Touch* finger = nullptr;
  for (const Touch& t : rt->input().touches()) finger = t.finger == 0 ? &t : finger;
  ASSERT_NE(finger, nullptr);
  EXPECT_LT(glm::length(finger->position - button.Centre()), 2.0f);  // the desktop gives whole pixels
  window->InjectMouseButton(click, false);
  RunSeconds(0.1f);
  EXPECT_EQ(views->GetEstadoCamara(), (view + 2) % 6);

  // F1 shows the keys' help and hides it again; fullscreen goes on and off
  // with the race drawn all along.
  window->SetKeyHelp("Flechas: conducir");
  window->InjectKey(Key::F1, true);
  window->InjectKey(Key::F1, false);
  rt->Frame();
  EXPECT_TRUE(window->key_help_shown());
  window->InjectKey(Key::F1, true);
  window->InjectKey(Key::F1, false);
  rt->Frame();
  EXPECT_FALSE(window->key_help_shown());
  for (int i = 0; i < 2; ++i) {
    window->InjectKey(Key::F11, true);
    window->InjectKey(Key::F11, false);
    RunSeconds(0.2f);
    EXPECT_GT(rt->screen_width(), 0);
    EXPECT_GT(window->stats().draw_calls, 10);
  }
}

}  // namespace
}  // namespace rc
