// The pre-race screen: arriving advances the race number once, continue
// shows the loading panel with the stage's title and picture, and the
// circuit loads two seconds later, once, whatever the presses.
#include "career/escena_precarga.h"
#include "content/visuals/menu_pictures.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "tests/career/escena_carrera.h"
#include "texts/texto_escena_previa_partida.h"

namespace rc {
namespace {

// Prepares the store and VariablesGlobales, opens the pre-race scene, then drives it with taps and
// simulated time. Values under test have to be set before Open, because arriving is the step that
// advances the race number, writes the title and clears the video flag. Results are read back from
// the store, the labels and the scene history. The parameterised arrival cases and the single
// tests share the two helpers here.
class Precarga : public EscenaCarrera {
 protected:
  const std::string kContinuar = std::string(nombres::kBotonContinuarPrecarga);
  // Dereferences what The() returns, which is nullptr when the active scene has no such script, so
  // call it only while the pre-race screen is open.
  EscenaPrecarga& Script() { return *The<EscenaPrecarga>(); }
  // The rewarded-video offer the builder handed the script.
  bool OfertaVisible() { return Script().video_recompensa->active_in_hierarchy(); }
};

struct CasoLlegada {
  const char* nombre;
  // A plain function pointer, so the table's lambdas cannot capture; it runs on the store before
  // the screen opens.
  void (*guardar)(SettingsStore&);
  int guardado;  // "NumeroCarreraActual" after arriving
  // Counts from one while the stored number counts from zero: 3 in the store becomes 4 on arrival
  // and reads as race 5.
  std::string titulo;
};

// GoogleTest finds this overload by argument lookup and prints the case name in failures instead
// of the struct's bytes.
void PrintTo(const CasoLlegada& c, std::ostream* os) { *os << c.nombre; }

class LlegadaPrecarga : public Precarga, public ::testing::WithParamInterface<CasoLlegada> {};

TEST_P(LlegadaPrecarga, ArrivingAdvancesTheRaceNumberAndTitlesTheRace) {
  const CasoLlegada& c = GetParam();
  c.guardar(store());
  Open(escenas::kPrecarga);
  EXPECT_EQ(Int(claves::kNumeroCarreraActual), c.guardado);
  EXPECT_EQ(Script().guitext_nombre_circuito->text, c.titulo);
  EXPECT_FALSE(Shown("RotuloNombreCircuito")) << "the title waits for the loading panel";
}

// A missing number behaves like -1, so the first arrival gives 0. A number below -1 and a text
// under the key take that same path instead of being advanced: -40 gives 0, not -39.
INSTANTIATE_TEST_SUITE_P(
    NumeroCarreraActual, LlegadaPrecarga,
    ::testing::Values(
        CasoLlegada{"first_race", [](SettingsStore&) {}, 0, "Prueba Rally Cross 1"},
        CasoLlegada{"fifth_race", [](SettingsStore& s) { s.SetInt(claves::kNumeroCarreraActual, 3); }, 4,
                    "Prueba Rally Cross 5"},
        CasoLlegada{"after_a_reset", [](SettingsStore& s) { s.SetInt(claves::kNumeroCarreraActual, -1); }, 0,
                    "Prueba Rally Cross 1"},
        CasoLlegada{"impossible_number", [](SettingsStore& s) { s.SetInt(claves::kNumeroCarreraActual, -40); }, 0,
                    "Prueba Rally Cross 1"},
        CasoLlegada{"text_under_the_key", [](SettingsStore& s) { s.SetString(claves::kNumeroCarreraActual, "9"); }, 0,
                    "Prueba Rally Cross 1"}),
    [](const ::testing::TestParamInfo<CasoLlegada>& i) { return std::string(i.param.nombre); });

TEST_F(Precarga, AVideoWatchedForAnEarlierStageIsForgottenOnArrival) {
  // The fixture's constructor sets this flag to false, so it is raised here to make the clearing
  // on arrival visible.
  VariablesGlobales::recompensa_mas_experiencia = true;
  Open(escenas::kPrecarga);
  EXPECT_FALSE(VariablesGlobales::recompensa_mas_experiencia);
  EXPECT_TRUE(OfertaVisible());
  EXPECT_FALSE(Shown("GUICargandoCircuito"));
  EXPECT_FALSE(Shown("GUICircuito"));
}

TEST_F(Precarga, ContinueShowsTheLoadingPanelThenLoadsTheStagesCircuitOnce) {
  // Circuit and race number differ on purpose: the picture must follow circuit 11, while the title
  // follows the race number, 6 stored, 7 after arriving, shown as 8.
  VariablesGlobales::circuito_actual_campeonato = 11;
  store().SetInt(claves::kNumeroCarreraActual, 6);
  Open(escenas::kPrecarga);
  Tap(kContinuar);
  EXPECT_FALSE(OfertaVisible());
  EXPECT_TRUE(Shown("GUICargandoCircuito"));
  EXPECT_TRUE(Shown("RotuloNombreCircuito"));
  EXPECT_TRUE(Shown("GUICircuito"));
  EXPECT_EQ(VariablesGlobales::imagen_circuito, 11);
  EXPECT_EQ(Image("GUICircuito").texture, menu_pic::Circuito(11));
  EXPECT_EQ(Label("RotuloNombreCircuito").text, "Prueba Rally Cross 8");

  // A second press during the wait starts a second sequence: the same
  // circuit, one load, and the race number moved once for the visit.
  RunSeconds(1.0f);
  Tap(kContinuar);
  const std::string circuito(VariablesGlobales::NombreEscenaCircuito(11));
  // The first sequence is due about one second from here and the second about two, so three
  // seconds leave room for either.
  ASSERT_TRUE(RunUntilScene(circuito, 3.0f));
  EXPECT_EQ(Loads(circuito), 1);
  EXPECT_EQ(Int(claves::kNumeroCarreraActual), 7);
}

TEST_F(Precarga, TheCircuitLoadsTwoSecondsAfterContinue) {
  VariablesGlobales::circuito_actual_campeonato = 2;
  Open(escenas::kPrecarga);
  Tap(kContinuar);
  // Together with the 0.4 seconds below this brackets the delay: no load by 1.8 seconds, and a
  // load by about 2.2.
  RunSeconds(1.8f);
  EXPECT_EQ(rt_.active_scene(), escenas::kPrecarga);
  EXPECT_TRUE(RunUntilScene(VariablesGlobales::NombreEscenaCircuito(2), 0.4f));
}

TEST_F(Precarga, APressThatSlidesOffContinueIsCancelled) {
  Open(escenas::kPrecarga);
  rt_.input().PressFinger(0, CentreOf(kContinuar));
  // The input is only seen when a frame runs, so each finger change is followed by one: alpha 0.3
  // while held, back to 0.5 once the finger has slid away.
  rt_.Frame();
  EXPECT_FLOAT_EQ(Image(kContinuar).color.a, 0.3f);
  rt_.input().MoveFinger(0, Vec2(5.0f, 5.0f));
  rt_.Frame();
  EXPECT_FLOAT_EQ(Image(kContinuar).color.a, 0.5f);
  rt_.input().ReleaseFinger(0);
  // Longer than the two-second delay, so a sequence started by mistake would have left the scene
  // by now.
  RunSeconds(3.0f);
  EXPECT_EQ(rt_.active_scene(), escenas::kPrecarga);
  EXPECT_TRUE(OfertaVisible());
  EXPECT_EQ(Script().sonido_boton->one_shot_count(), 0u);
}

TEST_F(Precarga, CaptionsInTheCataloguesLanguage) {
  TextoJuego::EstablecerIdioma(1);
  Open(escenas::kPrecarga);
  EXPECT_EQ(Label("Rotulo" + kContinuar).text, "Continue");
  EXPECT_EQ(Label("RotuloEtapa").text, "Stage 1");
}

// The binder fills the offer's captions wherever the group puts them.
TEST_F(Precarga, TheBinderSetsTheVideoOffersCaptions) {
  TextoJuego::EstablecerIdioma(1);
  // A scene with nothing but the binder and three labels. The label objects have names of their
  // own, so the captions can only arrive through the binder's references.
  rt_.RegisterScene("PRUEBA_TEXTOS_PRECARGA", [](Runtime& rt) {
    TextoEscenaPreviaPartida& t = rt.CreateObject("Textos").AddScript<TextoEscenaPreviaPartida>();
    // Each pair holds an object's name and the address of the binder field to fill, which is why
    // `t` must be a reference to the script and not a copy.
    for (auto [nombre, campo] : {std::pair{"Info", &t.guitext_info_ver_video}, std::pair{"X2", &t.guitext_experiencia_x2},
                                 std::pair{"Continuar", &t.guitext_boton_continuar}}) {
      Object& o = rt.CreateObject(nombre);
      *campo = ScriptRef<ScreenLabel>(o.ref(), &o.AddScript<ScreenLabel>());
    }
  });
  Open("PRUEBA_TEXTOS_PRECARGA");
  EXPECT_EQ(Label("Info").text, TextoJuego::array_info_ver_video[1]);
  EXPECT_EQ(Label("X2").text, "OK - Double EXP");
  EXPECT_EQ(Label("Continuar").text, "Continue");
}

}  // namespace
}  // namespace rc
