// Keyboard focus on a small menu, headless: the moves land where a player
// expects, and a press reaches the screen's scripts as a finger's touch.
#include "platform/menu_focus.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/advertising.h"
#include "platform/object.h"
#include "platform/runtime.h"
#include "platform/screen_image.h"

namespace rc {
namespace {

// A button script as the menus have them: pressed by a touch that begins on
// it, acted on when that touch ends over it; or, release-anywhere, acted on
// in the first frame with no touch at all.
class Pulsador : public Script {
 public:
  ScriptRef<ScreenImage> boton;
  bool suelta_en_cualquier_sitio = false;
  int acciones = 0;
  void OnFrame() override {
    const auto& touches = runtime().input().touches();
    for (const Touch& t : touches) {
      if (t.phase == TouchState::Began && boton->HitTest(t.position)) pulsado_ = true;
    }
    if (suelta_en_cualquier_sitio) {
      if (touches.empty() && pulsado_) {
        pulsado_ = false;
        ++acciones;
      }
      return;
    }
    for (const Touch& t : touches) {
      if (t.phase != TouchState::Ended || !pulsado_) continue;
      pulsado_ = false;
      if (boton->HitTest(t.position)) ++acciones;
    }
  }

 private:
  bool pulsado_ = false;
};

// Top row: Arriba. Middle row: Izquierda, Centro, Derecha. Bottom left:
// Volver, the way back, pressed anywhere-release as the top bar does.
void BuildMenu(Runtime& rt) {
  auto boton = [&](const char* name, PixelRect r, bool anywhere = false) {
    Object& o = rt.CreateObject(name);
    ScreenImage& img = o.AddScript<ScreenImage>();
    img.rect = r;
    img.button = true;
    Pulsador& p = o.AddScript<Pulsador>();
    p.boton = ScriptRef<ScreenImage>(o.ref(), &img);
    p.suelta_en_cualquier_sitio = anywhere;
    return &img;
  };
  boton("Arriba", {540, 560, 200, 80});
  boton("Izquierda", {140, 320, 200, 80});
  boton("Centro", {540, 320, 200, 80});
  boton("Derecha", {940, 320, 200, 80});
  boton("Volver", {20, 20, 200, 80}, true)->way_back = true;
  // Neither a picture nor a hidden button takes the focus.
  rt.CreateObject("Fondo").AddScript<ScreenImage>().rect = PixelRect{0, 0, 1280, 720};
  boton("Oculto", {540, 100, 200, 80})->object().SetActive(false);
}

struct MenuFocusTest : ::testing::Test {
  Runtime rt;
  MenuFocus focus;
  void SetUp() override {
    rt.RegisterScene("Menu", BuildMenu);
    rt.RegisterScene("Otro", BuildMenu);
    rt.LoadSceneNow("Menu");
    Frame();
  }
  void Frame() {
    focus.Update(rt);
    rt.Frame();
  }
  void Move(MenuMove m) {
    focus.Queue(m);
    Frame();
  }
  std::string Focused() const {
    const ObjectRef o = focus.focused_image();
    return o ? o->name() : "";
  }
  void FocusOn(const std::string& name) {
    for (int i = 0; i < 8 && Focused() != name; ++i) Move(MenuMove::Next);
    ASSERT_EQ(Focused(), name);
  }
  int Acciones(const char* name) { return rt.Find(name)->GetScript<Pulsador>()->acciones; }
};

TEST_F(MenuFocusTest, ArrowsMoveToTheNearestButtonThatWay) {
  struct Case {
    const char* from;
    MenuMove move;
    const char* to;
  };
  const Case cases[] = {
      {"Centro", MenuMove::Up, "Arriba"},
      {"Centro", MenuMove::Left, "Izquierda"},
      {"Centro", MenuMove::Right, "Derecha"},
      {"Centro", MenuMove::Down, "Volver"},
      {"Arriba", MenuMove::Down, "Centro"},     // straight below, not the nearer corner
      {"Izquierda", MenuMove::Up, "Arriba"},
      {"Volver", MenuMove::Up, "Izquierda"},
      {"Derecha", MenuMove::Right, "Derecha"},  // nothing that way: stays
      {"Volver", MenuMove::Down, "Volver"},     // the hidden button below is skipped
  };
  for (const Case& c : cases) {
    FocusOn(c.from);
    Move(c.move);
    EXPECT_EQ(Focused(), c.to) << c.from << " moved " << static_cast<int>(c.move);
  }
  EXPECT_EQ(rt.caught_failures(), 0u);
}

TEST_F(MenuFocusTest, TabGoesInReadingOrderAndWrapsBothWays) {
  EXPECT_EQ(Focused(), "") << "no focus before the first key";
  const char* order[] = {"Arriba", "Izquierda", "Centro", "Derecha", "Volver", "Arriba"};
  for (const char* name : order) {
    Move(MenuMove::Next);
    EXPECT_EQ(Focused(), name);
  }
  Move(MenuMove::Previous);
  EXPECT_EQ(Focused(), "Volver");
  Move(MenuMove::Previous);
  EXPECT_EQ(Focused(), "Derecha");
}

TEST_F(MenuFocusTest, PressTouchesTheFocusedButtonDownThenUpThenNoTouch) {
  FocusOn("Derecha");
  focus.Queue(MenuMove::Confirm);
  Frame();
  ASSERT_EQ(rt.input().touch_count(), 1);
  EXPECT_EQ(rt.input().touches()[0].phase, TouchState::Began);
  EXPECT_EQ(rt.input().touches()[0].position, Vec2(1040, 360));
  Frame();
  ASSERT_EQ(rt.input().touch_count(), 1);
  EXPECT_EQ(rt.input().touches()[0].phase, TouchState::Ended);
  Frame();
  EXPECT_EQ(rt.input().touch_count(), 0);
  EXPECT_EQ(Acciones("Derecha"), 1);
  EXPECT_EQ(Acciones("Centro") + Acciones("Izquierda") + Acciones("Arriba") + Acciones("Volver"), 0);
  // Space presses too; two presses queued in one frame give two whole taps.
  focus.Queue(MenuMove::Press);
  focus.Queue(MenuMove::Press);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Acciones("Derecha"), 3);
}

TEST_F(MenuFocusTest, TheFirstPressOnlyShowsWhereTheFocusIs) {
  Move(MenuMove::Confirm);
  EXPECT_EQ(Focused(), "Arriba");
  Frame();
  EXPECT_EQ(Acciones("Arriba"), 0);
}

TEST_F(MenuFocusTest, BackPressesTheWayBackWhereverTheFocusIs) {
  FocusOn("Centro");
  Move(MenuMove::Back);
  Frame();
  Frame();
  EXPECT_EQ(Acciones("Volver"), 1) << "released anywhere: acts once no touch is left";
  EXPECT_EQ(Acciones("Centro"), 0);
}

TEST_F(MenuFocusTest, FocusLetsGoOfAHiddenButtonAndResetsWithTheScene) {
  FocusOn("Centro");
  rt.Find("Centro")->SetActive(false);
  Frame();
  EXPECT_EQ(Focused(), "");
  Move(MenuMove::Confirm);
  Frame();
  EXPECT_EQ(Acciones("Arriba"), 0) << "a press with the focus gone presses nothing";

  FocusOn("Derecha");
  rt.LoadScene("Otro");
  Frame();
  Frame();
  EXPECT_EQ(rt.active_scene(), "Otro");
  EXPECT_EQ(Focused(), "");
}

TEST_F(MenuFocusTest, RaceZonesShownTurnTheFocusOff) {
  focus.set_race_zones({"ControlACELERADOR"});
  FocusOn("Arriba");
  rt.CreateObject("ControlACELERADOR").AddScript<ScreenImage>().rect = PixelRect{1100, 0, 180, 300};
  Frame();
  EXPECT_EQ(Focused(), "");
  focus.Queue(MenuMove::Confirm);
  focus.Queue(MenuMove::Back);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(rt.input().touch_count(), 0);
  EXPECT_EQ(Acciones("Volver"), 0);
}

// An advertisement over the menu: the focus reaches only its close button,
// and a press there closes it; the menu under it is never pressed.
TEST_F(MenuFocusTest, UnderAnAdvertisementOnlyItsCloseButtonTakesTheFocus) {
  const std::shared_ptr<Interstitial> ad = rt.ads().CreateInterstitial("unidad");
  int closed = 0;
  Object& oyente = rt.CreateObject("Oyente");
  ad->closed.Subscribe(oyente.ref(), [&] { ++closed; });
  ad->Load();
  for (int i = 0; i < 120 && !ad->IsLoaded(); ++i) Frame();
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  Frame();
  ASSERT_TRUE(rt.input().covered());
  for (int i = 0; i < 6; ++i) {
    Move(MenuMove::Next);
    EXPECT_EQ(Focused(), "CerrarPublicidad");
  }
  Move(MenuMove::Right);
  EXPECT_EQ(Focused(), "CerrarPublicidad");
  Move(MenuMove::Confirm);
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(rt.input().covered());
  for (const char* b : {"Arriba", "Izquierda", "Centro", "Derecha", "Volver"}) EXPECT_EQ(Acciones(b), 0) << b;
}

// The immediate GUI's buttons and text fields take the focus too; a text
// field is given the typing, and Enter there is the way back.
class GuiMenu : public Script {
 public:
  std::string nombre;
  int pulsado = 0;
  void OnGuiPass() override {
    ImmediateGui& gui = runtime().gui();
    nombre = gui.TextField(PixelRect{440, 100, 400, 40}, nombre, 10);  // top-left origin
    if (gui.Button(PixelRect{540, 400, 200, 60}, "Aceptar")) ++pulsado;
  }
};

TEST(MenuFocusGui, TextFieldGetsTheTypingAndEnterThereTakesTheWayBack) {
  Runtime rt;
  rt.RegisterScene("Nombre", [](Runtime& r) {
    r.CreateObject("Gui").AddScript<GuiMenu>();
    Object& o = r.CreateObject("Volver");
    ScreenImage& img = o.AddScript<ScreenImage>();
    img.rect = PixelRect{20, 20, 200, 80};
    img.button = true;
    img.way_back = true;
    Pulsador& p = o.AddScript<Pulsador>();
    p.boton = ScriptRef<ScreenImage>(o.ref(), &img);
  });
  rt.LoadSceneNow("Nombre");
  MenuFocus focus;
  auto frame = [&] {
    focus.Update(rt);
    rt.Frame();
  };
  frame();  // the GUI records its field
  frame();  // which is tapped
  frame();
  ASSERT_TRUE(MenuFocus::Typing(rt));
  rt.gui().Type("Ñandú ");
  focus.Queue(MenuMove::Press);  // the space is text, not a press
  frame();
  frame();
  GuiMenu& gui = *rt.Find("Gui")->GetScript<GuiMenu>();
  EXPECT_EQ(gui.nombre, "Ñandú ");
  EXPECT_EQ(rt.Find("Volver")->GetScript<Pulsador>()->acciones, 0);
  focus.Queue(MenuMove::Confirm);
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(rt.Find("Volver")->GetScript<Pulsador>()->acciones, 1);
  EXPECT_EQ(gui.nombre, "Ñandú ") << "the way back keeps the text";

  // The GUI's button: the field is above it on the screen, the way back below.
  focus.Queue(MenuMove::Next);
  frame();
  const auto rect = focus.focus_rect();
  ASSERT_TRUE(rect.has_value());
  EXPECT_EQ(rect->Centre(), Vec2(640, 720 - 430)) << "the GUI's rectangle on the screen, y up";
  focus.Queue(MenuMove::Confirm);
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(gui.pulsado, 1);
  EXPECT_EQ(rt.caught_failures(), 0u);
}

TEST(MenuFocusGui, TheOldScenesFieldIsNeverTappedOnTheNextScene) {
  Runtime rt;
  rt.RegisterScene("Nombre", [](Runtime& r) { r.CreateObject("Gui").AddScript<GuiMenu>(); });
  // A button where the field was (the field's top-left rectangle turned y up).
  rt.RegisterScene("Menu", [](Runtime& r) {
    Object& o = r.CreateObject("Debajo");
    ScreenImage& img = o.AddScript<ScreenImage>();
    img.rect = PixelRect{440, 720 - 140, 400, 40};
    img.button = true;
    o.AddScript<Pulsador>().boton = ScriptRef<ScreenImage>(o.ref(), &img);
  });
  rt.LoadSceneNow("Nombre");
  MenuFocus focus;
  auto frame = [&] {
    focus.Update(rt);
    rt.Frame();
  };
  for (int i = 0; i < 3; ++i) frame();
  ASSERT_TRUE(MenuFocus::Typing(rt));
  // A tap elsewhere takes the typing away, then the scene changes.
  rt.input().PressFinger(0, Vec2(1200, 700));
  frame();
  rt.input().ReleaseFinger(0);
  frame();
  ASSERT_FALSE(MenuFocus::Typing(rt));
  rt.LoadScene("Menu");
  frame();
  for (int i = 0; i < 4; ++i) frame();
  ASSERT_EQ(rt.active_scene(), "Menu");
  EXPECT_EQ(rt.Find("Debajo")->GetScript<Pulsador>()->acciones, 0);
  EXPECT_EQ(rt.caught_failures(), 0u);
}

TEST(MenuFocusOrder, RowsReadLeftToRightFromTheTop) {
  // Slightly uneven rows still read as rows.
  const std::vector<PixelRect> rects = {
      {600, 100, 100, 50},  // bottom right
      {100, 105, 100, 50},  // bottom left, a little higher
      {350, 400, 100, 50},  // top
  };
  EXPECT_EQ(ReadingOrder(rects), (std::vector<std::size_t>{2, 1, 0}));
}

}  // namespace
}  // namespace rc
