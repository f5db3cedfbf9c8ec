// The shared main-menu button: a press that slides off does nothing, a
// release over it loads the main menu once, after the click.
#include "menus/logica_comun_escenas_menus.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "tests/menus/escena_menu.h"

namespace rc {
namespace {

// Presses the shared button on the kLogros scene step by step, a frame after each touch change,
// and judges the outcome by the button's alpha, the active scene and the scene history.
class BotonMenuPrincipal : public EscenaMenu {
 protected:
  void SetUp() override { Open(escenas::kLogros); }
  const std::string kBoton = std::string(nombres::kBotonMenuPrincipal);
};

TEST_F(BotonMenuPrincipal, SlidingOffAndReleasingElsewhereChangesNothingButTheLook) {
  rt_.input().PressFinger(0, CentreOf(kBoton));
  rt_.Frame();
  EXPECT_FLOAT_EQ(Image(kBoton).color.a, 0.3f);
  // Touch positions count y upwards, so this is the top left corner. The alpha goes from the held
  // 0.3 back to 0.5 while the finger is still down.
  rt_.input().MoveFinger(0, Vec2(2.0f, rt_.screen_height() - 2.0f));
  rt_.Frame();
  EXPECT_FLOAT_EQ(Image(kBoton).color.a, 0.5f);
  rt_.input().ReleaseFinger(0);
  RunSeconds(1.0f);
  EXPECT_EQ(rt_.active_scene(), escenas::kLogros);
}

TEST_F(BotonMenuPrincipal, TwoQuickReleasesLoadTheMainMenuOnceAfterOneClick) {
  Tap(kBoton);
  Tap(kBoton);
  ASSERT_TRUE(RunUntilScene(escenas::kMenuPrincipal));
  int loads = 0;
  // A second load would leave the same active scene, so the loads are counted in the history.
  for (const std::string& s : rt_.scene_history()) loads += s == escenas::kMenuPrincipal ? 1 : 0;
  EXPECT_EQ(loads, 1);
}

TEST_F(BotonMenuPrincipal, AHiddenButtonCannotBePressed) {
  Named(kBoton)->SetActive(false);
  // Named also finds inactive objects, so the hidden button's place can still be aimed at.
  rt_.input().PressFinger(0, CentreOf(kBoton));
  rt_.Frame();
  rt_.input().ReleaseFinger(0);
  RunSeconds(1.0f);
  EXPECT_EQ(rt_.active_scene(), escenas::kLogros);
}

}  // namespace
}  // namespace rc
