// The data-reset alert: "yes" resets the championship once, however many
// frames its release step repeats, and goes to the car selection; "no"
// goes to the main menu; only where a touch began counts.
#include "career/escena_alerta_borrar_datos.h"
#include "gui/boton_menu.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "tests/career/escena_carrera.h"

namespace rc {
namespace {

class AlertaBorrarDatos : public EscenaCarrera {
 protected:
  // The values go into the store before the alert opens, in two groups. Race number, raced stage
  // and points belong to the championship and must be cleared by "yes"; experience, championships
  // won, races driven, rally score and pilot name must outlive it. Each is non-zero or non-empty,
  // so a wrongly cleared one shows.
  void SetUp() override {
    store().SetInt(claves::kNumeroCarreraActual, 9);
    store().SetInt(claves::CarreraCircuitoDisputada(4), 1);
    store().SetInt(claves::PuntuacionPlayer(0, 3), 10);
    store().SetInt(claves::PuntuacionPlayer(5, 17), 6);
    store().SetInt(claves::kExp, 12345);
    store().SetInt(claves::kCampeonatosGanados, 2);
    store().SetInt(claves::kCarrerasDisputadas, 30);
    store().SetFloat(claves::ScoreRallyCross(0), 88.5f);
    store().SetString(claves::kNombrePiloto, "ANA");
    Open(escenas::kAlertaBorrarDatos);
  }
  const std::string kYes = std::string(nombres::kBotonYes);
  const std::string kNot = std::string(nombres::kBotonNot);
  std::uint64_t Clics() { return The<EscenaAlertaBorrarDatos>()->efecto_sonido_boton->one_shot_count(); }
  // Looks only at keys that SetUp filled and that "yes" clears, so a reset triggered by mistake
  // changes all three.
  void ExpectChampionshipKept() {
    EXPECT_EQ(Int(claves::kNumeroCarreraActual), 9);
    EXPECT_EQ(Int(claves::CarreraCircuitoDisputada(4)), 1);
    EXPECT_EQ(Int(claves::PuntuacionPlayer(0, 3)), 10);
  }
};

// -1 stands for "no race yet": the next race chosen is then number 0. Points are checked in the
// first slot and in higher ones, so a reset that stops early is caught.
TEST_F(AlertaBorrarDatos, YesResetsOnlyTheChampionshipOnceAndGoesToTheCarSelection) {
  Tap(kYes);
  EXPECT_EQ(Int(claves::kNumeroCarreraActual), -1);
  EXPECT_EQ(Int(claves::CarreraCircuitoDisputada(4)), 0);
  EXPECT_EQ(Int(claves::PuntuacionPlayer(0, 3)), 0);
  EXPECT_EQ(Int(claves::PuntuacionPlayer(5, 17)), 0);
  EXPECT_EQ(Int(claves::PuntuacionPlayer(11, 17)), 0) << "twelve slots are reset";
  EXPECT_TRUE(Shown(std::string(nombres::kGuiLoading)));

  // The release step comes back every frame until the scene changes: a
  // point stored now must survive, and the click sounds once.
  store().SetInt(claves::PuntuacionPlayer(0, 0), 4);
  ASSERT_TRUE(RunUntilScene(escenas::kSeleccionCoche));
  EXPECT_EQ(Int(claves::PuntuacionPlayer(0, 0)), 4);
  // The repeated release step must not ask for the scene again either, hence exactly one load.
  EXPECT_EQ(Loads(escenas::kSeleccionCoche), 1);

  EXPECT_EQ(Int(claves::kExp), 12345);
  EXPECT_EQ(Int(claves::kCampeonatosGanados), 2);
  EXPECT_EQ(Int(claves::kCarrerasDisputadas), 30);
  EXPECT_FLOAT_EQ(store().GetFloat(claves::ScoreRallyCross(0)), 88.5f);
  EXPECT_EQ(store().GetString(claves::kNombrePiloto), "ANA");
}

TEST_F(AlertaBorrarDatos, TheClickPlaysOnceBeforeTheLoad) {
  const float clic = DuracionClip(The<EscenaAlertaBorrarDatos>()->efecto_sonido_boton);
  // The test needs a click that outlasts the frames run below. If it were shorter than two frames,
  // the scene could already have changed and the last check would fail for the wrong reason. With
  // frames of 0.02 s, for instance, the clip must last more than 0.04 s.
  ASSERT_GT(clic, 2.0f * rt_.time().frame_duration);
  Tap(kYes);
  rt_.Frame();  // the release step again, the click still playing
  EXPECT_EQ(Clics(), 1u);
  EXPECT_EQ(rt_.active_scene(), escenas::kAlertaBorrarDatos);
}

// "No" gets the lower finger and is released first, so "yes" wins here by precedence and not by
// touch order. No frame runs between the two releases, so both touches end in the same frame.
TEST_F(AlertaBorrarDatos, YesAndNoTouchedTogetherMeansYes) {
  rt_.input().PressFinger(0, CentreOf(kNot));
  rt_.input().PressFinger(1, CentreOf(kYes));
  rt_.Frame();
  rt_.input().ReleaseFinger(0);
  rt_.input().ReleaseFinger(1);
  ASSERT_TRUE(RunUntilScene(escenas::kSeleccionCoche));
  EXPECT_EQ(Int(claves::kNumeroCarreraActual), -1);
}

// A frame runs after the press and another after the move, so the screen sees the touch begin on
// "no" before it sees it over "yes".
TEST_F(AlertaBorrarDatos, NoThatSlidesOntoYesIsStillNoAndKeepsEverything) {
  rt_.input().PressFinger(0, CentreOf(kNot));
  rt_.Frame();
  rt_.input().MoveFinger(0, CentreOf(kYes));
  rt_.Frame();
  rt_.input().ReleaseFinger(0);
  ASSERT_TRUE(RunUntilScene(escenas::kMenuPrincipal));
  ExpectChampionshipKept();
  EXPECT_EQ(Loads(escenas::kIntermedia), 0) << "no stage result handed out again";
}

// The finger is never lifted: a full second of holding "yes" must neither reset, click nor change
// scene, because the choice is made on release.
TEST_F(AlertaBorrarDatos, NothingHappensWhileAFingerIsDown) {
  rt_.input().PressFinger(0, CentreOf(kYes));
  RunSeconds(1.0f);
  EXPECT_EQ(rt_.active_scene(), escenas::kAlertaBorrarDatos);
  ExpectChampionshipKept();
  EXPECT_EQ(Clics(), 0u);
}

TEST_F(AlertaBorrarDatos, CaptionsAreTheCataloguesAnswers) {
  EXPECT_EQ(Label("Rotulo" + kYes).text, TextoJuego::boton_si_reiniciar_campeonato_de_rally);
  EXPECT_EQ(Label("Rotulo" + kNot).text, "NO - Volver a menu principal");
}

}  // namespace
}  // namespace rc
