// Race director: live position and lap from the counters, the clock, the
// final ranking and its points, retirement, disqualification and the
// hand-over to the interstitial scene.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <ostream>
#include <string>

#include "escena_carrera.h"
#include "state/claves.h"
#include "texts/texto_juego.h"

namespace rc {
namespace {

using prueba::EscenaCarrera;
using Contadores = std::array<int, GameLogic::kNumeroPilotos>;

struct DirectorTest : ::testing::Test {
  Runtime rt;
  void SetUp() override {
    // Leftovers of an earlier race; the new director must reset them.
    VariablesGlobales::abandonar_carrera = true;
    VariablesGlobales::descalificado = true;
    VariablesGlobales::tiempo_rally = 12.0f;
    VariablesGlobales::posicion_player_ultima_carrera = 1;
    VariablesGlobales::reproducir_musica_menus = true;
    GameLogic::array_variables_contador = {9, 9, 9, 9, 9, 9};
  }
  void TearDown() override { VariablesGlobales::abandonar_carrera = false; }
  int Puntos(int slot, int carrera) { return Settings().GetInt(claves::PuntuacionPlayer(slot, carrera), -99); }
};

TEST_F(DirectorTest, CreationResetsTheRaceOutcomeAndTheCounters) {
  EscenaCarrera e(rt);
  EXPECT_FALSE(VariablesGlobales::abandonar_carrera);
  EXPECT_FALSE(VariablesGlobales::descalificado);
  EXPECT_FALSE(VariablesGlobales::reproducir_musica_menus);
  EXPECT_EQ(VariablesGlobales::tiempo_rally, 1000.0f);
  EXPECT_EQ(VariablesGlobales::posicion_player_ultima_carrera, 4);
  EXPECT_EQ(GameLogic::array_variables_contador, (Contadores{}));
  EXPECT_EQ(rt.target_frame_rate(), 60);
  EXPECT_EQ(e.gl->GetLap(), 0);  // before the first frame tick
  EXPECT_EQ(e.gl->GetPosicion(), 6);
  rt.RunFrames(30);
  EXPECT_FALSE(e.gl->GetFinalCarrera());
  EXPECT_TRUE(e.EnCircuito());
}

TEST_F(DirectorTest, LapFollowsThePlayersCounter) {
  EscenaCarrera e(rt);
  rt.Frame();
  EXPECT_EQ(e.gl->GetLap(), 1);
  const std::array<int, 10> vuelta = {1, 1, 1, 2, 2, 2, 3, 3, 3, 3};  // by counter 0..9
  for (int c = 1; c <= 9; ++c) {
    e.Pasar(0);
    EXPECT_EQ(e.gl->GetLap(), vuelta[static_cast<std::size_t>(c)]) << "counter " << c;
  }
  EXPECT_TRUE(e.gl->GetFinalCarrera());
  rt.RunFrames(10);
  EXPECT_EQ(e.gl->GetLap(), 3);
}

TEST_F(DirectorTest, LivePositionIsTakenOncePerPlayerCheckpointAndLags) {
  EscenaCarrera e(rt);
  rt.Frame();
  EXPECT_EQ(e.gl->GetPosicion(), 6);  // nothing passed yet: not recomputed
  ++EscenaCarrera::Contadores()[1];
  e.Pasar(0);  // level with slot 1: slot 1 counts as ahead
  EXPECT_EQ(e.gl->GetPosicion(), 2);
  // Three cars overtake between two of the player's checkpoints: no change.
  for (int slot : {2, 3, 4}) {
    e.Pasar(slot);
    e.Pasar(slot);
  }
  EXPECT_EQ(e.gl->GetPosicion(), 2);
  e.Pasar(0);  // player at 2; slots 2, 3, 4 at 2 are level, slot 1 behind
  EXPECT_EQ(e.gl->GetPosicion(), 4);
  for (int slot : {1, 2, 3, 4, 5}) {  // everybody falls behind... on paper
    EscenaCarrera::Contadores()[static_cast<std::size_t>(slot)] = 0;
  }
  rt.RunFrames(5);
  EXPECT_EQ(e.gl->GetPosicion(), 4);
  e.Pasar(0);
  EXPECT_EQ(e.gl->GetPosicion(), 1);
}

TEST_F(DirectorTest, ACounterThatMovesTwiceInOneFrameDoesNotFreezeThePosition) {
  EscenaCarrera e(rt);
  rt.Frame();
  EscenaCarrera::Contadores() = {2, 3, 0, 0, 0, 0};
  rt.Frame();
  EXPECT_EQ(e.gl->GetPosicion(), 2);
  e.Pasar(0);
  EXPECT_EQ(e.gl->GetPosicion(), 2);  // slot 1 at 3 is level
  e.Pasar(0);
  EXPECT_EQ(e.gl->GetPosicion(), 1);
}

// ---------------------------------------------------------------- ranking

struct Clasificacion {
  const char* caso;
  Contadores contadores;  // at the end; the player's entry is reached last
  bool abandona;
  Contadores posiciones;
  Contadores puntos;
  std::array<bool, GameLogic::kNumeroPilotos> sin_coche{};  // slots whose car could not be built
};
void PrintTo(const Clasificacion& c, std::ostream* os) { *os << c.caso; }

class RankingTest : public DirectorTest, public ::testing::WithParamInterface<Clasificacion> {};

TEST_P(RankingTest, RanksBySlotOnTiesAndStoresEverySlotsPoints) {
  const Clasificacion& c = GetParam();
  constexpr int kCarrera = 7;
  Settings().SetInt(claves::kNumeroCarreraActual, kCarrera);
  Settings().SetInt(claves::kPuntosTotalesGlobales, 20);
  Settings().SetInt(claves::PuntuacionPlayer(0, kCarrera - 1), 4);  // another race, untouched
  EscenaCarrera e(rt);
  if (c.sin_coche != std::array<bool, GameLogic::kNumeroPilotos>{}) {
    for (std::size_t s = 0; s < GameLogic::kNumeroPilotos; ++s) {
      if (!c.sin_coche[s]) rt.CreateObject("Coche").set_tag(std::string(GameLogic::kTagsPilotos[s]));
    }
  }
  rt.Frame();
  EscenaCarrera::Contadores() = c.contadores;
  if (c.abandona) {
    VariablesGlobales::abandonar_carrera = true;
  } else {
    --EscenaCarrera::Contadores()[0];
    rt.Frame();
    ASSERT_FALSE(e.gl->GetFinalCarrera());
    ++EscenaCarrera::Contadores()[0];
  }
  rt.Frame();
  ASSERT_TRUE(e.gl->GetFinalCarrera());
  EXPECT_EQ(e.gl->array_posiciones_finales_players, c.posiciones);
  for (int s = 0; s < GameLogic::kNumeroPilotos; ++s) {
    EXPECT_EQ(Puntos(s, kCarrera), c.puntos[static_cast<std::size_t>(s)]) << "slot " << s;
  }
  EXPECT_EQ(Settings().GetInt(claves::kPuntosTotalesGlobales), 20 + c.puntos[0]);
  EXPECT_EQ(Puntos(0, kCarrera - 1), 4);
  EXPECT_FALSE(Settings().HasKey(claves::PuntuacionPlayer(0, -1)));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RankingTest,
    ::testing::Values(
        // Slot 1 finished first; the player completes his ninth later.
        Clasificacion{"SlotOneFinishedFirst", {9, 9, 3, 3, 8, 0}, false, {2, 1, 5, 4, 3, 6}, {6, 10, 1, 2, 4, 0}},
        Clasificacion{"AllLevel", {9, 9, 9, 9, 9, 9}, false, {6, 5, 4, 3, 2, 1}, {0, 1, 2, 4, 6, 10}},
        Clasificacion{"PlayerWins", {9, 8, 8, 2, 8, 0}, false, {1, 4, 3, 5, 2, 6}, {10, 2, 4, 1, 6, 0}},
        Clasificacion{"TiesInTheMiddle", {9, 5, 5, 7, 2, 5}, false, {1, 5, 4, 2, 6, 3}, {10, 1, 2, 6, 0, 4}},
        // Retiring while first: nothing for him, the others keep their ranks, nobody gets 10.
        Clasificacion{"RetiresWhileFirst", {6, 3, 2, 1, 0, 0}, true, {1, 2, 3, 4, 6, 5}, {0, 6, 4, 2, 0, 1}},
        Clasificacion{"RetiresLast", {0, 3, 2, 1, 1, 4}, true, {6, 2, 3, 5, 4, 1}, {0, 6, 4, 1, 2, 10}},
        // Cars that could not be built take no place and score nothing; the
        // others are ranked among themselves.
        Clasificacion{"TwoCarsNotBuilt", {9, 9, 0, 3, 0, 8}, false, {2, 1, 0, 4, 0, 3}, {6, 10, 0, 2, 0, 4},
                      {false, false, true, false, true, false}},
        Clasificacion{"NoOpponentBuilt", {9, 0, 0, 0, 0, 0}, false, {1, 0, 0, 0, 0, 0}, {10, 0, 0, 0, 0, 0},
                      {false, true, true, true, true, true}},
        Clasificacion{"NoOpponentBuiltAndRetires", {4, 0, 0, 0, 0, 0}, true, {1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0},
                      {false, true, true, true, true, true}}),
    [](const auto& info) { return std::string(info.param.caso); });

TEST_F(DirectorTest, WithoutARaceNumberThePointsGoUnderMinusOne) {
  Settings().SetInt(claves::PuntuacionPlayer(0, 0), 10);  // race 0 of the championship
  EscenaCarrera e(rt);
  rt.Frame();
  EscenaCarrera::Contadores() = {6, 0, 0, 0, 0, 0};
  VariablesGlobales::abandonar_carrera = true;
  rt.Frame();
  ASSERT_TRUE(e.gl->GetFinalCarrera());
  for (int s = 1; s < GameLogic::kNumeroPilotos; ++s) EXPECT_TRUE(Settings().HasKey(claves::PuntuacionPlayer(s, -1)));
  // The retired player's zero lands on the same race number as the others,
  // so neither race 0 nor the total is touched.
  EXPECT_EQ(Puntos(0, -1), 0);
  EXPECT_EQ(Puntos(0, 0), 10);
  EXPECT_EQ(Settings().GetInt(claves::kPuntosTotalesGlobales, -1), 0);
}

// ---------------------------------------------------------------- the end

TEST_F(DirectorTest, FinishRecordsTheOutcomeAndHandsOverFiveSecondsLater) {
  Settings().SetInt(claves::kNumeroCarreraActual, 3);
  EscenaCarrera e(rt);
  while (!e.salida->GetSalidaPermitida()) rt.Frame();
  EXPECT_EQ(e.crono->TiempoCronoNumerico(), 0.0f);  // started this frame
  const double salida = rt.time().time;
  EXPECT_FLOAT_EQ(e.crono->start_time, static_cast<float>(salida));
  EscenaCarrera::Contadores() = {8, 9, 0, 0, 0, 0};
  rt.RunFrames(120);
  e.Pasar(0);
  const double final = rt.time().time;
  ASSERT_TRUE(e.gl->GetFinalCarrera());
  EXPECT_NEAR(VariablesGlobales::tiempo_rally, final - salida, 1e-3);
  EXPECT_EQ(VariablesGlobales::posicion_player_ultima_carrera, 2);
  EXPECT_FALSE(e.minimap->active_self());
  rt.RunFrames(60);  // the clock is no longer updated
  EXPECT_NEAR(e.crono->TiempoCronoNumerico(), final - salida, 1e-3);
  EXPECT_EQ(e.textos->vistos, (std::vector<std::string>{"Posicion: 2"}));

  // The camera lets go of the car after half a second.
  EXPECT_EQ(e.camara->llamadas, 1);
  EXPECT_FALSE(e.camara->objetivo_presente);
  EXPECT_NEAR(e.camara->cuando - final, 0.5, 1.5 / 60.0);

  // A pause holds the hand-over.
  rt.set_time_scale(0.0f);
  rt.RunFrames(1000);
  EXPECT_TRUE(e.EnCircuito());
  rt.set_time_scale(1.0f);
  while (e.EnCircuito() && rt.time().time < final + 4.9) rt.Frame();
  EXPECT_TRUE(e.EnCircuito());
  EXPECT_FALSE(VariablesGlobales::reproducir_musica_menus);
  rt.RunFrames(12);
  EXPECT_EQ(rt.active_scene(), GameLogic::kEscenaSiguiente);
  EXPECT_TRUE(VariablesGlobales::reproducir_musica_menus);
  EXPECT_EQ(rt.scene_history().back(), GameLogic::kEscenaSiguiente);
  EXPECT_EQ(rt.scene_history().size(), 2u);
}

TEST_F(DirectorTest, RetirementShowsOnlyThePositionAndRecordsTheLivePosition) {
  EscenaCarrera e(rt);
  rt.Frame();
  e.Pasar(0);  // first on the counters: live position 1
  ASSERT_EQ(e.gl->GetPosicion(), 1);
  EscenaCarrera::Contadores() = {1, 3, 3, 0, 0, 0};  // overtaken since
  VariablesGlobales::abandonar_carrera = true;
  rt.Frame();
  ASSERT_TRUE(e.gl->GetFinalCarrera());
  EXPECT_EQ(e.gl->array_posiciones_finales_players[0], 3);
  EXPECT_EQ(VariablesGlobales::posicion_player_ultima_carrera, 1);  // what he saw, not the ranking
  rt.RunFrames(200);
  // The retirement text was handed over in the same frame and replaced at once.
  EXPECT_EQ(e.textos->vistos, (std::vector<std::string>{"Posicion: 1"}));
  EXPECT_NE(TextoJuego::descalificado_1, "Posicion: 1");
}

TEST_F(DirectorTest, NinthCheckpointAndRetirementInOneFrameEndOnceAsAFinish) {
  Settings().SetInt(claves::kNumeroCarreraActual, 0);
  Settings().SetInt(claves::kPuntosTotalesGlobales, 30);
  EscenaCarrera e(rt);
  for (int c = 0; c < 8; ++c) e.Pasar(0);
  ASSERT_EQ(e.gl->GetPosicion(), 1);
  ++EscenaCarrera::Contadores()[0];
  VariablesGlobales::abandonar_carrera = true;
  rt.Frame();
  ASSERT_TRUE(e.gl->GetFinalCarrera());
  EXPECT_EQ(e.gl->array_posiciones_finales_players[0], 1);
  EXPECT_EQ(Puntos(0, 0), 0);  // the retire flag still zeroes his points
  EXPECT_EQ(Puntos(5, 0), 6);
  EXPECT_EQ(Settings().GetInt(claves::kPuntosTotalesGlobales), 30);
  rt.RunFrames(400);
  EXPECT_EQ(rt.active_scene(), GameLogic::kEscenaSiguiente);
  EXPECT_EQ(rt.scene_history().size(), 2u);
}

TEST_F(DirectorTest, TheEndRunsOnceWhoeverStartsItAgain) {
  struct Limitador : Script {};  // a track-limit trigger runs the end as its own sequence
  Settings().SetInt(claves::kNumeroCarreraActual, 2);
  Settings().SetInt(claves::kPuntosTotalesGlobales, 5);
  EscenaCarrera e(rt);
  Limitador& lim = rt.CreateObject("Limite").AddScript<Limitador>();
  rt.Frame();
  EscenaCarrera::Contadores() = {4, 0, 0, 0, 0, 0};
  rt.Frame();
  VariablesGlobales::descalificado = true;
  lim.StartSequence(e.gl->FinalCarrera(false));
  EXPECT_TRUE(e.gl->GetFinalCarrera());  // at once, before any frame
  EXPECT_EQ(Puntos(0, 2), 10);           // a disqualified player keeps his points
  EXPECT_EQ(Settings().GetInt(claves::kPuntosTotalesGlobales), 15);
  // Later end conditions and a second trigger change nothing.
  lim.StartSequence(e.gl->FinalCarrera(false));
  EscenaCarrera::Contadores()[0] = 9;
  VariablesGlobales::abandonar_carrera = true;
  rt.RunFrames(100);
  EXPECT_EQ(Settings().GetInt(claves::kPuntosTotalesGlobales), 15);
  EXPECT_EQ(Puntos(0, 2), 10);
  EXPECT_EQ(e.textos->vistos, (std::vector<std::string>{"Posicion: 1"}));
  EXPECT_EQ(e.camara->llamadas, 1);
  EXPECT_TRUE(VariablesGlobales::descalificado);
  rt.RunFrames(300);
  EXPECT_EQ(rt.active_scene(), GameLogic::kEscenaSiguiente);
  EXPECT_EQ(rt.scene_history().size(), 2u);
}

TEST_F(DirectorTest, ARaceWithoutOverlayOrCameraStillEndsAndScores) {
  Settings().SetInt(claves::kNumeroCarreraActual, 1);
  EscenaCarrera e(rt, prueba::OpcionesEscena{.con_camara = false, .con_overlay = false});
  for (int c = 0; c < 9; ++c) e.Pasar(0);
  ASSERT_TRUE(e.gl->GetFinalCarrera());
  EXPECT_EQ(Puntos(0, 1), 10);
  EXPECT_EQ(VariablesGlobales::posicion_player_ultima_carrera, 1);
  rt.RunFrames(400);
  EXPECT_EQ(rt.active_scene(), GameLogic::kEscenaSiguiente);
}

TEST_F(DirectorTest, TheClockWaitsForTheStartEvenWhenCheckpointsCount) {
  EscenaCarrera e(rt);
  e.Pasar(0);  // a checkpoint before the start counts
  rt.RunFrames(60);
  EXPECT_FALSE(e.gl->crono_iniciado);
  EXPECT_EQ(e.crono->TiempoCronoNumerico(), 0.0f);
  EXPECT_EQ(e.gl->GetPosicion(), 1);
  while (!e.salida->GetSalidaPermitida()) rt.Frame();
  EXPECT_TRUE(e.gl->crono_iniciado);
  rt.RunFrames(60);
  EXPECT_NEAR(e.crono->TiempoCronoNumerico(), 1.0f, 1e-3f);
}

// Stored counters the game cannot have written: a race number out of range
// reads as none started (-1); a total at the top of int stays there instead
// of overflowing.
TEST_F(DirectorTest, StoredRaceNumberAndTotalOutOfRangeAreReadSafely) {
  struct Limitador : Script {};
  Settings().SetInt(claves::kNumeroCarreraActual, -5);
  Settings().SetInt(claves::kPuntosTotalesGlobales, INT_MAX);
  EscenaCarrera e(rt);
  Limitador& lim = rt.CreateObject("Limite").AddScript<Limitador>();
  rt.Frame();
  EscenaCarrera::Contadores() = {4, 0, 0, 0, 0, 0};
  rt.Frame();
  lim.StartSequence(e.gl->FinalCarrera(false));
  ASSERT_TRUE(e.gl->GetFinalCarrera());
  EXPECT_EQ(Puntos(0, -1), 10);
  EXPECT_FALSE(Settings().HasKey(claves::PuntuacionPlayer(0, -5)));
  EXPECT_EQ(Settings().GetInt(claves::kPuntosTotalesGlobales), INT_MAX);
}

}  // namespace
}  // namespace rc
