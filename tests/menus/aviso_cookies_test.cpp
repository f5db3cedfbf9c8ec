// The start-up scene's privacy notice: nothing goes on until it is
// accepted; accepted once, later starts pass through after three seconds
// with the saved language, to the promotion or the language screen.
#include <string>

#include "content/content.h"
#include "content/scenes/direcciones_web.h"
#include "state/claves.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "tests/menus/pantalla_menu.h"

namespace rc {
namespace {

// Fills the settings store, opens the first scene and then checks which scene follows and what the
// store holds. The fixture judges the notice by its two buttons together, so a notice with one of
// them hidden does not count as visible. Single tests take the first start, the two ways on after
// acceptance, the link and the accept button; the parameterised fixture derived from this one
// repeats one start over different stored values. Those values are written before Open, which
// loads the scene and runs its first frame.
class AvisoCookiesInicio : public PantallaMenu {
 protected:
  const std::string kOk = std::string(nombres::kBotonOk);
  const std::string kMasInfo = std::string(nombres::kGuiTextMasInfo);
  bool VentanaVisible() { return Shown(kOk) && Shown(kMasInfo); }
};

TEST_F(AvisoCookiesInicio, FirstStartShowsTheSpanishNoticeAndAcceptingGoesAtOnceToTheLanguageScreen) {
  Open(kFirstScene);
  ASSERT_TRUE(VentanaVisible());
  EXPECT_EQ(Label("RotuloMensajeCookies").text, TextoJuego::array_texto_aviso_cookies[0]);
  EXPECT_EQ(Label(kMasInfo).text, "Mas info");
  EXPECT_EQ(Label("Rotulo" + kOk).text, "Aceptar");
  // Four seconds is longer than the three an accepted start waits, so a timer running on behind
  // the notice would show up here.
  RunSeconds(4.0f);
  EXPECT_EQ(rt_.active_scene(), kFirstScene) << "the notice waits for the player";

  Tap(kOk);
  EXPECT_EQ(rt_.active_scene(), escenas::kIdioma);
  EXPECT_EQ(store().GetString(claves::kAvisoCookiesAceptado), "true");
}

TEST_F(AvisoCookiesInicio, AcceptedWithEnglishConfirmedPassesToThePromotionAfterThreeSecondsInEnglish) {
  store().SetString(claves::kAvisoCookiesAceptado, "true");
  // The two keys work as a pair: this one says that a language was confirmed, the next one which,
  // 1 being English.
  store().SetInt(claves::kIdiomaEstablecido, 1);
  store().SetInt(claves::kIdioma, 1);
  Open(kFirstScene);
  EXPECT_FALSE(VentanaVisible());
  // 2.8 s stops just short of the three seconds, and the wait below allows 0.5 s more, so the
  // change has to come between about 2.8 and 3.3 s.
  RunSeconds(2.8f);
  EXPECT_EQ(rt_.active_scene(), kFirstScene);
  EXPECT_EQ(TextoJuego::boton_menu_principal, "Menu Principal") << "the language is applied on leaving";
  ASSERT_TRUE(RunUntilScene(escenas::kPromocion, 0.5f));
  EXPECT_EQ(TextoJuego::boton_menu_principal, "Main Menu");
}

TEST_F(AvisoCookiesInicio, AcceptedWithoutAConfirmedLanguageLeadsToTheLanguageScreenWhateverIdiomaHolds) {
  store().SetString(claves::kAvisoCookiesAceptado, "true");
  store().SetInt(claves::kIdioma, 1);
  Open(kFirstScene);
  ASSERT_TRUE(RunUntilScene(escenas::kIdioma, 3.5f));
  // The language screen applies the stored language itself, so the index is read as soon as the
  // scene has changed, with no further frame run. Had the first scene applied the stored 1, the
  // index would be 1 here.
  EXPECT_EQ(TextoJuego::indice_idioma, 0) << "nothing confirmed, nothing applied before the language screen";
}

struct CasoAceptado {
  const char* comentario;
  // A function rather than a value, so that a case can write a text, an integer or nothing at all.
  void (*guardar)(SettingsStore&);
  bool aceptado;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's comment instead of the
// raw bytes of the struct.
void PrintTo(const CasoAceptado& c, std::ostream* os) { *os << c.comentario; }

class AvisoCookiesGuardado : public AvisoCookiesInicio, public ::testing::WithParamInterface<CasoAceptado> {};

TEST_P(AvisoCookiesGuardado, OnlyTheExactTextTrueCountsAsAccepted) {
  const CasoAceptado& c = GetParam();
  // An unrelated key, read back at the end, shows that the start leaves other settings alone.
  store().SetString("otra", "sin tocar");
  c.guardar(store());
  Open(kFirstScene);
  EXPECT_EQ(VentanaVisible(), !c.aceptado);
  // Past the three seconds: an accepted case has moved on, and goes to the language screen because
  // no language is confirmed.
  RunSeconds(3.5f);
  EXPECT_EQ(rt_.active_scene(), c.aceptado ? escenas::kIdioma : kFirstScene);
  EXPECT_EQ(store().GetString("otra"), "sin tocar");
}

INSTANTIATE_TEST_SUITE_P(
    Valores, AvisoCookiesGuardado,
    ::testing::Values(
        CasoAceptado{"absent", [](SettingsStore&) {}, false},
        CasoAceptado{"true", [](SettingsStore& s) { s.SetString(claves::kAvisoCookiesAceptado, "true"); }, true},
        CasoAceptado{"false", [](SettingsStore& s) { s.SetString(claves::kAvisoCookiesAceptado, "false"); }, false},
        CasoAceptado{"TRUE", [](SettingsStore& s) { s.SetString(claves::kAvisoCookiesAceptado, "TRUE"); }, false},
        CasoAceptado{"true and a space", [](SettingsStore& s) { s.SetString(claves::kAvisoCookiesAceptado, "true "); },
                     false},
        CasoAceptado{"the text 1", [](SettingsStore& s) { s.SetString(claves::kAvisoCookiesAceptado, "1"); }, false},
        CasoAceptado{"an integer", [](SettingsStore& s) { s.SetInt(claves::kAvisoCookiesAceptado, 1); }, false}));

TEST_F(AvisoCookiesInicio, TheMoreInfoLinkOpensThePrivacyPageOnEveryTapAndTheNoticeStays) {
  Open(kFirstScene);
  Tap(kMasInfo);
  Tap(kMasInfo);
  // An ASSERT, because the next two lines index both entries.
  ASSERT_EQ(rt_.opened_urls().size(), 2u);
  EXPECT_EQ(rt_.opened_urls()[0], direcciones_web::kPoliticaPrivacidad);
  EXPECT_EQ(rt_.opened_urls()[1], direcciones_web::kPoliticaPrivacidad);
  EXPECT_EQ(rt_.active_scene(), kFirstScene);
  EXPECT_TRUE(VentanaVisible());
  // The key must be absent, not merely different from "true": reading the policy is no answer.
  EXPECT_FALSE(store().HasKey(claves::kAvisoCookiesAceptado));
}

TEST_F(AvisoCookiesInicio, AcceptPressedAndReleasedOutsideStillAccepts) {
  Open(kFirstScene);
  PressAndReleaseElsewhere(kOk);
  EXPECT_EQ(rt_.active_scene(), escenas::kIdioma);
  EXPECT_EQ(store().GetString(claves::kAvisoCookiesAceptado), "true");
  EXPECT_TRUE(rt_.opened_urls().empty());
}

}  // namespace
}  // namespace rc
