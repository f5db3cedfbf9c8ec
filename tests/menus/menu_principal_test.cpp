// The main menu: every button's way, the exit that quits wherever the
// finger is lifted, one load for two fingers, the normal running state
// restored on arrival, and the championship caption by the stored state.
#include <string>

#include "platform/audio.h"
#include "state/claves.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "tests/menus/pantalla_menu.h"

namespace rc {
namespace {

// Opens the main menu, touches it with one or two fingers and reads the outcome from the active
// scene, the load counts, the quit request, the loading label and the button's alpha. N turns the
// string_view names into the std::string that the fixture's helpers take. Exit acts wherever the
// finger is lifted, while a championship press needs its release over the button.
// LeyendaCampeonato reuses the fixture with different stored championship states. The language,
// the time scale, the volume and the global variables are reached through statics and free
// functions, not through the runtime, so the tests that depend on them set them before the scene
// is loaded.
class MenuPrincipal : public PantallaMenu {
 protected:
  std::string N(std::string_view n) { return std::string(n); }
};

TEST_F(MenuPrincipal, EachButtonLeadsToItsSceneAfterTheClickWithTheLoadingLabelShown) {
  struct Caso {
    std::string_view boton;
    std::string_view escena;
  } const casos[] = {
      {nombres::kBotonContinuarMundial, escenas::kSeleccionCoche},
      {nombres::kBotonClasificacionMundial, escenas::kClasificacion},
      {nombres::kBotonLogros, escenas::kLogros},
      {nombres::kBotonNombre, escenas::kIntroducirNombre},
      {nombres::kBotonSeleccionIdioma, escenas::kIdioma},
      {nombres::kBotonOpcionesControl, escenas::kOpcionesControl},
      {nombres::kBotonPresentacion, escenas::kPresentacion},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.boton));
    // Loaded anew for each button, so that each case starts from the menu with no load pending.
    Open(escenas::kMenuPrincipal);
    // The label has to start hidden, or finding it shown after the release would prove nothing.
    ASSERT_FALSE(Shown(N(nombres::kGuiLoading)));
    rt_.input().PressFinger(0, CentreOf(N(c.boton)));
    rt_.Frame();
    EXPECT_FLOAT_EQ(Image(N(c.boton)).color.a, 0.3f);
    // The label must appear in the very frame of the release, while the scene changes only later.
    rt_.input().ReleaseFinger(0);
    rt_.Frame();
    EXPECT_TRUE(Shown(N(nombres::kGuiLoading)));
    rt_.Frame();  // the label binds its text on its first frame
    EXPECT_EQ(Label(N(nombres::kGuiLoading)).text, "Cargando...");
    EXPECT_EQ(rt_.active_scene(), escenas::kMenuPrincipal) << "the click plays out first";
    EXPECT_TRUE(RunUntilScene(c.escena, 1.0f));
    EXPECT_FALSE(rt_.quit_requested());
  }
}

TEST_F(MenuPrincipal, ExitPressedAndReleasedAnywhereQuits) {
  Open(escenas::kMenuPrincipal);
  PressAndReleaseElsewhere(N(nombres::kBotonSalir));
  EXPECT_TRUE(rt_.quit_requested());
}

TEST_F(MenuPrincipal, AnInactiveExitButtonCannotBePressed) {
  Open(escenas::kMenuPrincipal);
  // Taken while the button is still active, so the tap lands exactly where Exit was.
  const Vec2 centro = CentreOf(N(nombres::kBotonSalir));
  Named(N(nombres::kBotonSalir))->SetActive(false);
  // TapAt ends with a frame without fingers, the one on which a release-anywhere button would act.
  TapAt(centro);
  RunSeconds(0.5f);
  EXPECT_FALSE(rt_.quit_requested());
  EXPECT_EQ(rt_.active_scene(), escenas::kMenuPrincipal);
}

TEST_F(MenuPrincipal, AChampionshipPressReleasedElsewhereOnlyRestoresTheLook) {
  Open(escenas::kMenuPrincipal);
  PressAndReleaseElsewhere(N(nombres::kBotonContinuarMundial));
  RunSeconds(0.5f);
  EXPECT_EQ(rt_.active_scene(), escenas::kMenuPrincipal);
  // Back from the held 0.3 to the resting 0.5, and no loading label, so no load has begun.
  EXPECT_FLOAT_EQ(Image(N(nombres::kBotonContinuarMundial)).color.a, 0.5f);
  EXPECT_FALSE(Shown(N(nombres::kGuiLoading)));
}

TEST_F(MenuPrincipal, TwoFingersReleasedTogetherOverTwoButtonsLoadOnlyTheFirstOnesScene) {
  Open(escenas::kMenuPrincipal);
  rt_.input().PressFinger(0, CentreOf(N(nombres::kBotonContinuarMundial)));
  rt_.input().PressFinger(1, CentreOf(N(nombres::kBotonClasificacionMundial)));
  // Both presses fall in one frame and both releases in the next, so two buttons ask for a scene
  // at the same moment.
  rt_.Frame();
  rt_.input().ReleaseFinger(0);
  rt_.input().ReleaseFinger(1);
  rt_.Frame();
  RunSeconds(1.0f);
  EXPECT_EQ(rt_.active_scene(), escenas::kSeleccionCoche);
  // The active scene alone would not show a second load that was replaced at once, so both scenes
  // are counted.
  EXPECT_EQ(Loads(escenas::kSeleccionCoche), 1);
  EXPECT_EQ(Loads(escenas::kClasificacion), 0);
}

TEST_F(MenuPrincipal, AMainButtonAndAnExtraOneTogetherStillLoadOneScene) {
  Open(escenas::kMenuPrincipal);
  rt_.input().PressFinger(0, CentreOf(N(nombres::kBotonLogros)));
  rt_.input().PressFinger(1, CentreOf(N(nombres::kBotonOpcionesControl)));
  rt_.Frame();
  rt_.input().ReleaseFinger(0);
  rt_.input().ReleaseFinger(1);
  rt_.Frame();
  RunSeconds(1.0f);
  // Just the sum is checked: which of the two buttons wins is left open, but one scene loads and
  // not two.
  EXPECT_EQ(Loads(escenas::kLogros) + Loads(escenas::kOpcionesControl), 1);
}

TEST_F(MenuPrincipal, ArrivingFromAPausedRewardedRaceRestoresTheNormalStateBeforeTheFirstFrame) {
  // What a paused race leaves behind: time standing still, no sound, the extra-experience reward
  // on and the menu music off.
  SetTimeScale(0.0f);
  SetListenerVolume(0.0f);
  VariablesGlobales::recompensa_mas_experiencia = true;
  VariablesGlobales::reproducir_musica_menus = false;
  // Loaded without Open, so no frame of the menu has run: the checks below hold only if loading
  // itself restores the values.
  ASSERT_TRUE(rt_.LoadSceneNow(escenas::kMenuPrincipal));
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_EQ(ListenerVolume(), 1.0f);
  EXPECT_FALSE(VariablesGlobales::recompensa_mas_experiencia);
  EXPECT_TRUE(VariablesGlobales::reproducir_musica_menus);
}

TEST_F(MenuPrincipal, EveryButtonHasItsCaptionInBothLanguages) {
  struct Caso {
    std::string_view boton;
    const char* espanol;
    const char* ingles;
  } const casos[] = {
      {nombres::kBotonContinuarMundial, "Nuevo campeonato de Rally", "New rally championship"},
      {nombres::kBotonClasificacionMundial, "Clasificacion campeonato de Rally", "Rally championship classification"},
      {nombres::kBotonSalir, "Salir", "Exit"},
      {nombres::kBotonLogros, "Logros y estadisticas", "Trophies and statistics"},
      {nombres::kBotonNombre, "Nombre", "Name"},
      {nombres::kBotonSeleccionIdioma, "Idioma", "Language"},
      {nombres::kBotonOpcionesControl, "Controles", "Controls"},
      {nombres::kBotonPresentacion, "Acerca de", "About"},
  };
  for (int idioma : {0, 1}) {
    // Set before Open, so that the menu takes its captions from the right catalogue. The tests run
    // both languages over the same table.
    TextoJuego::EstablecerIdioma(idioma);
    Open(escenas::kMenuPrincipal);
    for (const Caso& c : casos) {
      EXPECT_EQ(Label("Rotulo" + N(c.boton)).text, idioma == 0 ? c.espanol : c.ingles) << c.boton;
    }
  }
}

// The championship caption by the stored championship state; a value the
// game cannot have written reads as 0, the new championship.
struct CasoEstado {
  const char* comentario;
  // Writes the state under test, or nothing; being a function, it can also store a text where the
  // game expects an integer.
  void (*guardar)(SettingsStore&);
  const char* leyenda;
};

// Makes GoogleTest name the case by its comment in its messages.
void PrintTo(const CasoEstado& c, std::ostream* os) { *os << c.comentario; }

class LeyendaCampeonato : public MenuPrincipal, public ::testing::WithParamInterface<CasoEstado> {};

TEST_P(LeyendaCampeonato, FollowsTheStoredChampionshipState) {
  GetParam().guardar(store());
  Open(escenas::kMenuPrincipal);
  EXPECT_EQ(Label("Rotulo" + N(nombres::kBotonContinuarMundial)).text, GetParam().leyenda);
  // The caption of the classification button must stay the same whatever the state is.
  EXPECT_EQ(Label("Rotulo" + N(nombres::kBotonClasificacionMundial)).text, "Clasificacion campeonato de Rally");
}

// Only the integer 1 gives the caption for continuing. The values 2, 3 and -1 read as a new
// championship, and so does the text "1", because the type counts as well as the content.
INSTANTIATE_TEST_SUITE_P(
    Estados, LeyendaCampeonato,
    ::testing::Values(
        CasoEstado{"absent", [](SettingsStore&) {}, "Nuevo campeonato de Rally"},
        CasoEstado{"0", [](SettingsStore& s) { s.SetInt(claves::kEstadoMundial, 0); }, "Nuevo campeonato de Rally"},
        CasoEstado{"1", [](SettingsStore& s) { s.SetInt(claves::kEstadoMundial, 1); }, "Continuar campeonato de Rally"},
        CasoEstado{"2", [](SettingsStore& s) { s.SetInt(claves::kEstadoMundial, 2); }, "Nuevo campeonato de Rally"},
        CasoEstado{"3", [](SettingsStore& s) { s.SetInt(claves::kEstadoMundial, 3); }, "Nuevo campeonato de Rally"},
        CasoEstado{"-1", [](SettingsStore& s) { s.SetInt(claves::kEstadoMundial, -1); }, "Nuevo campeonato de Rally"},
        CasoEstado{"a text", [](SettingsStore& s) { s.SetString(claves::kEstadoMundial, "1"); },
                   "Nuevo campeonato de Rally"}));

// The experience in the top bar, on the main menu as on every screen with the bar.
TEST_F(MenuPrincipal, TheTopBarShowsTheNameAndTheExperienceAndHidesItsOwnMainMenuButton) {
  store().SetInt(claves::kExp, 750);
  store().SetString(claves::kNombrePiloto, "Ñandú");
  Open(escenas::kMenuPrincipal);
  EXPECT_EQ(Label("RotuloExperiencia").text, "EXP 750");
  EXPECT_EQ(Label("NombrePilotoBarra").text, "Ñandú");
  // The bar's own button would lead to the scene already open, so it is there but hidden.
  EXPECT_FALSE(Shown("BotonMenuPrincipalBarra"));
}

TEST_F(MenuPrincipal, TheExperienceReadsZeroInTheNormalColourWhenAbsentOrImpossible) {
  // A stored -5 must show as "EXP 0", the same as a real zero, not as a negative figure.
  for (int guardado : {0, -5}) {
    SCOPED_TRACE(guardado);
    store().SetInt(claves::kExp, guardado);
    Open(escenas::kMenuPrincipal);
    // The reference belongs to the scene just opened, so it is taken again on each turn of the
    // loop.
    const ScreenLabel& exp = Label("RotuloExperiencia");
    EXPECT_EQ(exp.text, "EXP 0");
    EXPECT_EQ(exp.color.r, 1.0f);
    EXPECT_EQ(exp.color.g, 1.0f);
  }
}

}  // namespace
}  // namespace rc
