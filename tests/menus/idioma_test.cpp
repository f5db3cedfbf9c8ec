// The language screen and the presentation: the saved language is
// highlighted and applied, a tap switches and stores at once, leaving
// through the main-menu button confirms.
#include <string>

#include "state/claves.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "tests/menus/pantalla_menu.h"

namespace rc {
namespace {

// Follows the language through the frame shown around each choice, the index of the text
// catalogue, the captions and the stored keys. Choice 0 is Spanish and 1 is English. A tap writes
// kIdioma, leaving by the main-menu button writes kIdiomaEstablecido, and the tests check that
// neither step writes the other's key. The last two tests use the same pair of keys to see where
// the presentation leads.
class Idioma : public PantallaMenu {
 protected:
  std::string Borde(int i) { return nombres::BordeSeleccionIdioma(i); }
  std::string CaptionMenu() { return Label("Rotulo" + std::string(nombres::kBotonMenuPrincipal)).text; }
  const std::string kMenu = std::string(nombres::kBotonMenuPrincipal);
};

TEST_F(Idioma, AnEmptyStoreHighlightsAndAppliesEnglishAndLeavingConfirmsWithoutWritingTheLanguage) {
  Open(escenas::kIdioma);
  EXPECT_TRUE(Shown(Borde(1)));
  EXPECT_FALSE(Shown(Borde(0)));
  EXPECT_EQ(TextoJuego::indice_idioma, 1);
  EXPECT_EQ(CaptionMenu(), "Main Menu");
  EXPECT_EQ(Label("Rotulo" + std::string("Idioma_0")).text, "Spanish");
  EXPECT_EQ(Label("Rotulo" + std::string("Idioma_1")).text, "English");

  Tap(kMenu);
  ASSERT_TRUE(RunUntilScene(escenas::kMenuPrincipal, 1.0f));
  EXPECT_EQ(store().GetInt(claves::kIdiomaEstablecido), 1);
  EXPECT_FALSE(store().HasKey(claves::kIdioma));
}

TEST_F(Idioma, TappingSpanishSwitchesAndStoresAtOnceButConfirmsNothing) {
  Open(escenas::kIdioma);
  Tap(Borde(0));  // its frame is hidden, and still taken
  EXPECT_EQ(store().TypeOf(claves::kIdioma), SettingType::Int);
  // The default given is 1, so a missing key could not pass for the stored 0.
  EXPECT_EQ(store().GetInt(claves::kIdioma, 1), 0);
  EXPECT_TRUE(Shown(Borde(0)));
  EXPECT_FALSE(Shown(Borde(1)));
  EXPECT_EQ(CaptionMenu(), "Menu Principal");
  // The name of language 1 reads the same in both languages, unlike the menu caption, which has
  // just changed.
  EXPECT_EQ(Label("Rotulo" + std::string("Idioma_1")).text, "English");
  EXPECT_FALSE(store().HasKey(claves::kIdiomaEstablecido));
  EXPECT_EQ(rt_.active_scene(), escenas::kIdioma);

  // The next start, not confirmed, comes back here with Spanish highlighted.
  store().SetString(claves::kAvisoCookiesAceptado, "true");
  // The acceptance stored just above keeps the notice from holding up this start.
  Open(kFirstScene);
  ASSERT_TRUE(RunUntilScene(escenas::kIdioma, 3.5f));
  // RunUntilScene stops at the change of scene; this gives the language screen the first frame
  // that Open would have run.
  rt_.Frame();
  EXPECT_TRUE(Shown(Borde(0)));
  EXPECT_FALSE(Shown(Borde(1)));
}

TEST_F(Idioma, AStoredLanguageOtherThanZeroOrOneChangesNeitherTheFramesNorTheCatalogue) {
  store().SetInt(claves::kIdioma, 5);
  Open(escenas::kIdioma);
  // Both frames stay shown because 5 matches neither choice, and the catalogue stays at index 0,
  // Spanish.
  EXPECT_TRUE(Shown(Borde(0)));
  EXPECT_TRUE(Shown(Borde(1)));
  EXPECT_EQ(TextoJuego::indice_idioma, 0);
  EXPECT_EQ(CaptionMenu(), "Menu Principal");
}

TEST_F(Idioma, ATapOnAFlagChoosesItsLanguage) {
  Open(escenas::kIdioma);
  Tap(nombres::BanderaIdioma(0));
  EXPECT_EQ(store().GetInt(claves::kIdioma, 1), 0);
  Tap(nombres::BanderaIdioma(1));
  // Each read passes the opposite language as its default, so the value must really come from the
  // store.
  EXPECT_EQ(store().GetInt(claves::kIdioma, 0), 1);
  EXPECT_TRUE(Shown(Borde(1)));
  EXPECT_FALSE(Shown(Borde(0)));
}

TEST_F(Idioma, ATapReleasedOutsideItsFrameChangesOnlyTheFramesLook) {
  Open(escenas::kIdioma);
  rt_.input().PressFinger(0, CentreOf(Borde(0)));
  rt_.Frame();
  EXPECT_FLOAT_EQ(Image(Borde(0)).color.a, 0.3f);
  // The finger is lifted over the other language's frame, so this also shows that a release over a
  // button that was not pressed there chooses nothing.
  rt_.input().MoveFinger(0, CentreOf(Borde(1)));
  rt_.Frame();
  rt_.input().ReleaseFinger(0);
  rt_.RunFrames(2);
  EXPECT_FLOAT_EQ(Image(Borde(0)).color.a, 0.5f);
  EXPECT_FALSE(store().HasKey(claves::kIdioma));
  // 1 is the English an empty store gives, not a choice made by this touch.
  EXPECT_EQ(TextoJuego::indice_idioma, 1);
  EXPECT_FALSE(Shown(Borde(0)));
}

TEST_F(Idioma, ThePresentationLeadsToTheLanguageScreenAfterThreeSecondsWhenNothingIsConfirmed) {
  store().SetInt(claves::kIdioma, 0);
  Open(escenas::kPresentacion);
  EXPECT_EQ(Label("RotuloSubtitulo").text, "Desarrollador independiente");
  // Together with the 0.5 s below, this puts the change between about 2.8 and 3.3 s.
  RunSeconds(2.8f);
  EXPECT_EQ(rt_.active_scene(), escenas::kPresentacion);
  EXPECT_TRUE(RunUntilScene(escenas::kIdioma, 0.5f));
}

TEST_F(Idioma, ThePresentationAppliesAConfirmedLanguageAndLeadsToTheMainMenu) {
  // 1 rather than 0, since 0 is also the index when no language has been applied.
  store().SetInt(claves::kIdioma, 1);
  store().SetInt(claves::kIdiomaEstablecido, 1);
  Open(escenas::kPresentacion);
  ASSERT_TRUE(RunUntilScene(escenas::kMenuPrincipal, 3.5f));
  EXPECT_EQ(TextoJuego::indice_idioma, 1);
}

}  // namespace
}  // namespace rc
