// The promotion screen and the stand-alone promotional banner: the banner
// opens the maker's page through the runtime's one opener, the main-menu
// button moves on.
#include <string>

#include "content/scenes/direcciones_web.h"
#include "menus/promocional_juegos.h"
#include "platform/object.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "tests/menus/pantalla_menu.h"

namespace rc {
namespace {

// These tests touch the banner and the main-menu button of the real promotion scene, then read the
// runtime's list of opened addresses and its scene history. A second fixture further down builds a
// scene holding nothing but a banner, whose rule for a lifted finger differs from this screen's.
class Promocion : public PantallaMenu {
 protected:
  void SetUp() override { Open(escenas::kPromocion); }
  const std::string kBanner = std::string(nombres::kBotonPromocional);
  const std::string kMenu = std::string(nombres::kBotonMenuPrincipal);
};

TEST_F(Promocion, TheBannerOpensTheMakersPageAndTheScreenStays) {
  Tap(kBanner);
  ASSERT_EQ(rt_.opened_urls().size(), 1u);
  EXPECT_EQ(rt_.opened_urls()[0], direcciones_web::kOtrosJuegos);
  EXPECT_FLOAT_EQ(Image(kBanner).color.a, 0.5f);
  // Time for a scene change to happen, if the banner had asked for one.
  RunSeconds(1.0f);
  EXPECT_EQ(rt_.active_scene(), escenas::kPromocion);
}

// On this screen the finger must also be lifted on the banner, unlike the stand-alone banner
// below.
TEST_F(Promocion, ABannerPressReleasedElsewhereOpensNothing) {
  PressAndReleaseElsewhere(kBanner);
  EXPECT_TRUE(rt_.opened_urls().empty());
}

TEST_F(Promocion, TheMainMenuButtonLeadsToTheMainMenuOnceAndOpensNothing) {
  EXPECT_EQ(Label("Rotulo" + kMenu).text, "Menu Principal");
  Tap(kMenu);
  // A second tap while the first is still being acted on must not add another load, which the
  // count of 1 below checks.
  Tap(kMenu);
  ASSERT_TRUE(RunUntilScene(escenas::kMenuPrincipal, 1.0f));
  EXPECT_EQ(Loads(escenas::kMenuPrincipal), 1);
  EXPECT_TRUE(rt_.opened_urls().empty());
}

// The banner on its own, as any screen would carry it.
class BannerPromocional : public PantallaMenu {
 protected:
  void SetUp() override {
    rt_.RegisterScene("PANTALLA_CON_BANNER", [](Runtime& rt) {
      Object& o = rt.CreateObject("Banner");
      ScreenImage& img = o.AddScript<ScreenImage>();
      // The banner spans x from 100 to 400, so a touch at (150, 150) is on it, while those at x
      // 600 and 900 are off it.
      img.rect = PixelRect{100, 100, 300, 120};
      PromocionalJuegos& p = o.AddScript<PromocionalJuegos>();
      p.boton_promocional = ScriptRef<ScreenImage>(o.ref(), &img);
      // The two links differ so that the test can tell which one was opened; the one set here is
      // expected.
      p.link_android = "https://rallycross.example/games";
      p.link_ios = "https://rallycross.example/games/ios";
    });
    Open("PANTALLA_CON_BANNER");
  }
};

// Where the press begins decides, not where it ends: it starts on the banner at (150, 150) and is
// lifted well off it at (900, 600).
TEST_F(BannerPromocional, OpensItsLinkOnceEveryFingerIsUpWhereverItWasLifted) {
  rt_.input().PressFinger(0, Vec2(150, 150));
  rt_.Frame();
  rt_.input().MoveFinger(0, Vec2(900, 600));
  rt_.Frame();
  EXPECT_TRUE(rt_.opened_urls().empty()) << "not while the finger is down";
  rt_.input().ReleaseFinger(0);
  // Frames beyond the release also give a repeated opening the chance to show up in the count.
  rt_.RunFrames(3);
  ASSERT_EQ(rt_.opened_urls().size(), 1u);
  EXPECT_EQ(rt_.opened_urls()[0], "https://rallycross.example/games");
}

// The reverse of the test above: a plain tap off the banner, then a press off it that slides onto
// it before lifting.
TEST_F(BannerPromocional, ATouchBeginningOffTheBannerOpensNothing) {
  TapAt(Vec2(600, 500));
  rt_.input().PressFinger(0, Vec2(600, 500));
  rt_.Frame();
  rt_.input().MoveFinger(0, Vec2(150, 150));
  rt_.Frame();
  rt_.input().ReleaseFinger(0);
  rt_.RunFrames(2);
  EXPECT_TRUE(rt_.opened_urls().empty());
}

}  // namespace
}  // namespace rc
