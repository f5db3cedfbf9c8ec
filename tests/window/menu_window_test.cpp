// Menus in a real window (Xvfb where there is no screen): the desktop's
// keys reach the menu buttons as touches, the focus shows as a rim, and the
// window run with no scene opens the game's first scene.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "content/content.h"
#include "display.h"
#include "platform/object.h"
#include "platform/picture.h"
#include "platform/screen_image.h"
#include "platform/window.h"
#include "race_window.h"
#include "state/escenas.h"
#include "state/nombres.h"

namespace rc {
namespace {

bool Amber(const Color& c) { return c.r > 0.9f && c.g > 0.55f && c.g < 0.9f && c.b < 0.3f; }

struct MenuWindow : ::testing::Test {
  std::unique_ptr<Runtime> rt;
  GameWindow* window = nullptr;
  std::string dir;
  void SetUp() override {
    std::string why;
    if (!testing::EnsureDisplay(why)) GTEST_SKIP() << why;
    dir = ::testing::TempDir() + "rallycross_menu_window_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    // Any scene opens the same way as a race does.
    testing::RaceWindow w = testing::OpenRaceWindow(std::string(escenas::kLogros));
    ASSERT_NE(w.rt, nullptr) << w.error;
    rt = std::move(w.rt);
    window = w.window;
    rt->Frame();
  }
  void TearDown() override {
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }
  void Strike(Key k) {
    window->InjectKey(k, true);
    rt->Frame();
    window->InjectKey(k, false);
    rt->Frame();
  }
  Picture Shot(const std::string& name) {
    rt->CaptureScreen(dir + "/" + name);
    rt->Frame();
    return LoadPng(dir + "/" + name);
  }
  void RunSeconds(float s) { testing::RunSeconds(*rt, s); }
};

TEST_F(MenuWindow, TabShowsTheFocusRimAndEnterPressesTheButton) {
  const PixelRect button = rt->Find(nombres::kBotonMenuPrincipal)->GetScript<ScreenImage>()->rect;
  // A point of the rim: just left of the button, halfway up (picture rows from the top).
  const int rx = static_cast<int>(button.x) - 2, ry = 720 - static_cast<int>(button.Centre().y);
  ASSERT_GE(rx, 0);
  EXPECT_FALSE(Amber(Shot("before.png").Get(rx, ry))) << "no focus before a key";
  Strike(Key::Tab);
  EXPECT_EQ(window->menu_focus().focused_image(), rt->Find(nombres::kBotonMenuPrincipal));
  EXPECT_TRUE(Amber(Shot("focused.png").Get(rx, ry)));
  Strike(Key::Enter);
  RunSeconds(1.5f);
  EXPECT_EQ(rt->active_scene(), escenas::kMenuPrincipal);
  EXPECT_FALSE(window->menu_focus().focus_rect().has_value()) << "a new scene starts without focus";
  EXPECT_EQ(rt->caught_failures(), 0u);
}

TEST_F(MenuWindow, EscapeTakesTheWayBack) {
  Strike(Key::Escape);
  RunSeconds(1.5f);
  EXPECT_EQ(rt->active_scene(), escenas::kMenuPrincipal);
  EXPECT_EQ(rt->caught_failures(), 0u);
}

// A field of the immediate GUI in the window: typed text and Backspace
// reach it from the desktop's events, Enter takes the way back.
class CampoNombre : public Script {
 public:
  std::string nombre;
  void OnGuiPass() override { nombre = runtime().gui().TextField(PixelRect{440, 100, 400, 40}, nombre, 10); }
};

TEST_F(MenuWindow, TypedTextAndBackspaceReachTheFocusedField) {
  rt->RegisterScene("NombreDePrueba", [](Runtime& r) {
    r.CreateObject("Campo").AddScript<CampoNombre>();
    Object& o = r.CreateObject("Volver");
    ScreenImage& img = o.AddScript<ScreenImage>();
    img.rect = PixelRect{20, 20, 200, 80};
    img.button = true;
    img.way_back = true;
  });
  rt->LoadSceneNow("NombreDePrueba");
  RunSeconds(0.1f);  // the field is drawn, then given the typing
  CampoNombre& campo = *rt->Find("Campo")->GetScript<CampoNombre>();
  window->InjectText("Ñandú \"O'Neil\"; DROP TABLE");
  rt->Frame();
  EXPECT_EQ(campo.nombre, "Ñandú \"O'N") << "ten characters";
  Strike(Key::Backspace);
  Strike(Key::Backspace);
  EXPECT_EQ(campo.nombre, "Ñandú \"O");
  window->InjectKey(Key::Enter, true);
  rt->Frame();
  window->InjectKey(Key::Enter, false);
  bool tapped = false;
  for (int i = 0; i < 3; ++i) {
    rt->Frame();
    for (const Touch& t : rt->input().touches()) tapped = tapped || t.position == Vec2(120, 60);
  }
  EXPECT_TRUE(tapped) << "Enter in the field touches the way back";
  EXPECT_EQ(campo.nombre, "Ñandú \"O");
  EXPECT_EQ(rt->caught_failures(), 0u);
}

// The game's own name screen: the name typed on the keyboard, with quotes
// and text that looks like SQL, is shown as typed, cut to ten characters,
// saved by Enter and shown again in the main menu's top bar.
TEST_F(MenuWindow, ANameTypedOnTheKeyboardIsStoredAndShownAsTyped) {
  rt->LoadSceneNow(escenas::kIntroducirNombre);
  RunSeconds(0.2f);  // the field is drawn, then given the typing
  window->InjectText("Ñandú \"O'Neil\"; DROP TABLE");
  rt->Frame();
  rt->Frame();
  const std::string cut = "Ñandú \"O'N";
  EXPECT_EQ(rt->Find("NombrePilotoGrande")->GetScript<ScreenLabel>()->text, cut);
  Strike(Key::Enter);
  RunSeconds(1.5f);
  ASSERT_EQ(rt->active_scene(), escenas::kMenuPrincipal);
  EXPECT_EQ(rt->settings().GetString("NombrePiloto", "?"), cut);
  RunSeconds(0.1f);
  EXPECT_EQ(rt->Find("NombrePilotoBarra")->GetScript<ScreenLabel>()->text, cut);
  EXPECT_EQ(rt->caught_failures(), 0u);
}

std::string RunCommand(const std::string& cmd, int& exit_code) {
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  std::string out;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  const int status = pclose(p);
  exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

TEST(WindowRun, WithNoSceneOpensTheFirstSceneOfTheGame) {
  std::string why;
  if (!testing::EnsureDisplay(why)) GTEST_SKIP() << why;
  const std::string store = ::testing::TempDir() + "first_scene_" + std::to_string(::getpid()) + ".db";
  int code = -1;
  const std::string out = RunCommand("ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " + std::string(RC_BINARY_DIR) +
                                  "/rallycross --store " + store + " --frames 20 --report",
                              code);
  std::filesystem::remove(store);
  ASSERT_EQ(code, 0) << out;
  EXPECT_NE(out.find(std::string("\"scenes\":[\"") + kFirstScene + "\""), std::string::npos) << out;
}

}  // namespace
}  // namespace rc
