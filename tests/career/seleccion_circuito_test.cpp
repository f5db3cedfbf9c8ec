// The circuit selection: a stage is chosen when every finger is up, a
// disputed one lets touches through, the championship restarts after its
// eighteenth race, and the restart button leads to the alert.
#include "career/escena_seleccion_circuito.h"
#include "content/visuals/menu_pictures.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "tests/career/escena_carrera.h"

namespace rc {
namespace {

// Opens the selection screen on a prepared store, presses stage buttons and follows the choice
// into the globals, the store and the next scene. A choice writes the circuit and its disputed
// flag first and changes scene later, so the tests look both before and after the pre-race screen
// loads. Flags and race number have to be stored before opening, since that is when the screen
// picks its pictures and decides whether to restart the championship. Stages are indexed from 0 to
// 17.
class SeleccionCircuito : public EscenaCarrera {
 protected:
  void OpenSeleccion() { Open(escenas::kSeleccionCircuitos); }
  std::string Boton(int c) { return nombres::BotonCircuito(c); }
  void Disputar(int c) { store().SetInt(claves::CarreraCircuitoDisputada(c), 1); }
};

TEST_F(SeleccionCircuito, TwoFingersOnStagesThreeAndSevenChooseThreeOnReleaseOnly) {
  OpenSeleccion();
  rt_.input().PressFinger(0, CentreOf(Boton(7)));
  rt_.input().PressFinger(1, CentreOf(Boton(3)));
  rt_.Frame();
  // The finger on stage 3 lifts first and the one on stage 7 last, yet stage 3 is chosen: the last
  // finger up does not decide.
  rt_.input().ReleaseFinger(1);
  RunSeconds(0.5f);  // finger 0 still down: nothing is chosen
  EXPECT_FALSE(Stored(claves::CarreraCircuitoDisputada(3)));
  EXPECT_FALSE(Stored(claves::kCarrerasDisputadas));

  rt_.input().ReleaseFinger(0);
  // Only two frames run after the last release, enough for the choice to be stored but not for the
  // scene to change.
  rt_.Frame();
  rt_.Frame();
  EXPECT_EQ(VariablesGlobales::circuito_actual_campeonato, 3);
  EXPECT_EQ(Int(claves::CarreraCircuitoDisputada(3)), 1) << "stored before the pre-race screen loads";
  EXPECT_FALSE(Stored(claves::CarreraCircuitoDisputada(7)));
  EXPECT_EQ(rt_.active_scene(), escenas::kSeleccionCircuitos) << "the click plays first";

  ASSERT_TRUE(RunUntilScene(escenas::kPrecarga));
  // The flags stay set and step 3 came back every frame: still one choice.
  EXPECT_EQ(Int(claves::kCarrerasDisputadas), 1);
  EXPECT_EQ(Loads(escenas::kPrecarga), 1);
}

TEST_F(SeleccionCircuito, ATouchOnADisputedStageFallsThroughToAnOpenStageUnderIt) {
  Disputar(3);
  OpenSeleccion();
  // Stage 4's button laid over stage 3's: the touch goes on to it.
  Image(Boton(4)).rect = Image(Boton(3)).rect;
  // The tap lands on the centre shared by both buttons; stage 3 is disputed and must not swallow
  // it.
  Tap(Boton(3));
  ASSERT_TRUE(RunUntilScene(escenas::kPrecarga));
  EXPECT_EQ(VariablesGlobales::circuito_actual_campeonato, 4);
  EXPECT_EQ(Int(claves::CarreraCircuitoDisputada(4)), 1);
}

TEST_F(SeleccionCircuito, ATouchOnADisputedStageAloneDoesNothing) {
  Disputar(3);
  // Starts at 5 so that a wrongly counted race would show as 6.
  store().SetInt(claves::kCarrerasDisputadas, 5);
  OpenSeleccion();
  Tap(Boton(3));
  RunSeconds(1.0f);
  EXPECT_EQ(rt_.active_scene(), escenas::kSeleccionCircuitos);
  EXPECT_EQ(Int(claves::kCarrerasDisputadas), 5);
  // Zero is also the index of the first stage, so this check means little without the scene and
  // counter checks above.
  EXPECT_EQ(VariablesGlobales::circuito_actual_campeonato, 0);
}

TEST_F(SeleccionCircuito, DisputedStagesShowTheirSurfaceOpenOnesTheirCircuit) {
  // The disputed cases are the two ends of each surface's range: 0 to 9, 10 to 13 and 14 to 17. A
  // shifted boundary makes one of them fail.
  struct Caso {
    int etapa;
    bool disputada;
    std::string textura;
  } const casos[] = {
      {0, true, menu_pic::kDisputadaTierra},   {9, true, menu_pic::kDisputadaTierra},
      {10, true, menu_pic::kDisputadaAsfalto}, {13, true, menu_pic::kDisputadaAsfalto},
      {14, true, menu_pic::kDisputadaNieve},   {17, true, menu_pic::kDisputadaNieve},
      {5, false, menu_pic::Circuito(5)},      {16, false, menu_pic::Circuito(16)},
  };
  // One opening serves all the cases, so every flag is stored before it.
  for (const Caso& c : casos) {
    if (c.disputada) Disputar(c.etapa);
  }
  // Only the value 1 marks a stage as disputed; any non-zero test in the screen would break this
  // case.
  store().SetInt(claves::CarreraCircuitoDisputada(5), 2);  // not a flag the game writes: open
  OpenSeleccion();
  EscenaSeleccionCircuito* e = The<EscenaSeleccionCircuito>();
  ASSERT_NE(e, nullptr);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.etapa);
    EXPECT_EQ(Image(Boton(c.etapa)).texture, c.textura);
    EXPECT_EQ(e->array_indice_carreras_disputadas[c.etapa], c.disputada);
  }
}

// What the screen does with the stored race number when it opens.
struct CasoReinicio {
  const char* nombre;
  void (*guardar)(SettingsStore&);
  // Whether opening the screen must clear the championship.
  bool reinicia;
};

void PrintTo(const CasoReinicio& c, std::ostream* os) { *os << c.nombre; }

class ReinicioAlAbrir : public SeleccionCircuito, public ::testing::WithParamInterface<CasoReinicio> {};

TEST_P(ReinicioAlAbrir, TheChampionshipRestartsOnlyAfterItsEighteenthRace) {
  const CasoReinicio& c = GetParam();
  // One flag, one score and the experience stand for the saved data: a restart must reset the
  // first two and leave the third alone.
  Disputar(6);
  store().SetInt(claves::PuntuacionPlayer(2, 4), 6);
  store().SetInt(claves::kExp, 4321);
  c.guardar(store());
  OpenSeleccion();
  // Stage 6 lies in the 0 to 9 range, hence the Tierra picture while it stays disputed.
  EXPECT_EQ(Image(Boton(6)).texture, c.reinicia ? menu_pic::Circuito(6) : std::string(menu_pic::kDisputadaTierra));
  // Int returns -999 for an absent key, so expecting 0 shows that the restart writes zeros instead
  // of removing the keys.
  EXPECT_EQ(Int(claves::CarreraCircuitoDisputada(6)), c.reinicia ? 0 : 1);
  EXPECT_EQ(Int(claves::PuntuacionPlayer(2, 4)), c.reinicia ? 0 : 6);
  if (c.reinicia) {
    // One below the first race, so the next arrival at the pre-race screen advances it to 0.
    EXPECT_EQ(Int(claves::kNumeroCarreraActual), -1);
  }
  EXPECT_EQ(Int(claves::kExp), 4321) << "experience is not part of the championship";
}

// Only a stored integer 17 restarts. 1000 is not taken as being past the end, and the text "17" is
// not converted to a number.
INSTANTIATE_TEST_SUITE_P(
    NumeroCarreraActual, ReinicioAlAbrir,
    ::testing::Values(
        CasoReinicio{"fresh", [](SettingsStore&) {}, false},
        CasoReinicio{"after_race_17", [](SettingsStore& s) { s.SetInt(claves::kNumeroCarreraActual, 16); }, false},
        CasoReinicio{"after_race_18", [](SettingsStore& s) { s.SetInt(claves::kNumeroCarreraActual, 17); }, true},
        CasoReinicio{"impossible_number", [](SettingsStore& s) { s.SetInt(claves::kNumeroCarreraActual, 1000); },
                     false},
        CasoReinicio{"text_under_the_key", [](SettingsStore& s) { s.SetString(claves::kNumeroCarreraActual, "17"); },
                     false}),
    [](const ::testing::TestParamInfo<CasoReinicio>& i) { return std::string(i.param.nombre); });

TEST_F(SeleccionCircuito, AfterTheRestartTheNextPreRaceScreenIsRaceOne) {
  store().SetInt(claves::kNumeroCarreraActual, 17);
  // With every stage disputed, the tap on stage 17 can only work if opening the screen has cleared
  // the flags.
  for (int c = 0; c < 18; ++c) Disputar(c);
  OpenSeleccion();
  Tap(Boton(17));
  ASSERT_TRUE(RunUntilScene(escenas::kPrecarga));
  EXPECT_EQ(Int(claves::kNumeroCarreraActual), 0);
  EXPECT_EQ(Int(claves::CarreraCircuitoDisputada(17)), 1);
  // Stage 0 was disputed before the restart and not chosen after it, so it must stay open.
  EXPECT_EQ(Int(claves::CarreraCircuitoDisputada(0)), 0);
}

TEST_F(SeleccionCircuito, TheRestartButtonLeadsToTheAlertAndDisputesNothing) {
  OpenSeleccion();
  const std::string boton(nombres::kBotonReiniciarCampeonato);
  rt_.input().PressFinger(0, CentreOf(boton));
  rt_.Frame();
  EXPECT_FLOAT_EQ(Image(boton).color.a, 0.3f);
  rt_.input().ReleaseFinger(0);
  rt_.Frame();
  EXPECT_FLOAT_EQ(Image(boton).color.a, 0.5f);
  ASSERT_TRUE(RunUntilScene(escenas::kAlertaBorrarDatos));
  EXPECT_FALSE(Stored(claves::kCarrerasDisputadas));
  // Stored is used rather than a value check, so even a flag written as 0 would fail.
  for (int c = 0; c < 18; ++c) EXPECT_FALSE(Stored(claves::CarreraCircuitoDisputada(c))) << c;
}

TEST_F(SeleccionCircuito, MainMenuCaptionFollowsTheCatalogue) {
  TextoJuego::EstablecerIdioma(1);
  OpenSeleccion();
  EXPECT_EQ(Label("Rotulo" + std::string(nombres::kBotonMenuPrincipal)).text, "Main Menu");
  // The caption counts from one and names circuits in A and B pairs: index 1 is number 2, circuit
  // 1B, and index 16 is number 17, circuit 9A. The escape is the UTF-8 middle dot.
  EXPECT_EQ(Label("RotuloCircuito_1").text, "2 \xc2\xb7 Circuit 1B");
  EXPECT_EQ(Label("RotuloCircuito_16").text, "17 \xc2\xb7 Circuit 9A");
  Tap(std::string(nombres::kBotonMenuPrincipal));
  EXPECT_TRUE(RunUntilScene(escenas::kMenuPrincipal));
}

}  // namespace
}  // namespace rc
