// A whole championship's bookkeeping through the career screens' own code:
// eighteen stages chosen on the circuit selection, each pre-race screen
// numbering its race, each stage result adding its experience; the last
// one counts the championship, and the next visit starts a new one.
#include "state/escenas.h"
#include "state/nombres.h"
#include "tests/career/escena_carrera.h"

namespace rc {
namespace {

class Campeonato : public EscenaCarrera {
 protected:
  // What the race of race number r leaves behind: the player second, one
  // AI pilot winning every race but the player level on points overall
  // when `empate` (the player wins the odd races).
  void Correr(int r, bool empate) {
    const bool gana_player = empate && r % 2 == 1;
    store().SetInt(claves::PuntuacionPlayer(0, r), gana_player ? 10 : 6);
    store().SetInt(claves::PuntuacionPlayer(1, r), gana_player ? 6 : 10);
    for (int p = 2; p < 6; ++p) store().SetInt(claves::PuntuacionPlayer(p, r), 6 - p);
    VariablesGlobales::posicion_player_ultima_carrera = gana_player ? 1 : 2;
    VariablesGlobales::tiempo_rally = 100.0f + static_cast<float>(r);
  }
  void JugarCampeonato(bool empate) {
    // Stages in a player's order, not the list's.
    for (int k = 0; k < 18; ++k) {
      const int etapa = (k * 7) % 18;
      Open(escenas::kSeleccionCircuitos);
      Tap(nombres::BotonCircuito(etapa));
      ASSERT_TRUE(RunUntilScene(escenas::kPrecarga)) << "stage " << etapa;
      ASSERT_EQ(Int(claves::kNumeroCarreraActual), k);
      Correr(k, empate);
      Open(escenas::kResultado);
    }
  }
};

TEST_F(Campeonato, EighteenStagesThenTheChampionshipCountsAndRestarts) {
  JugarCampeonato(true);
  EXPECT_EQ(Int(claves::kCampeonatosGanados), 1) << "level with the best AI pilot wins";
  // 9 wins, 9 second places, then 2000 + 5000 on the last (a win).
  EXPECT_EQ(Int(claves::kExp), 9 * 1000 + 9 * 750 + 7000);
  EXPECT_EQ(Int(claves::kCarrerasDisputadas), 18);
  EXPECT_FLOAT_EQ(store().GetFloat(claves::ScoreRallyCross(0)), 100.0f);
  for (int c = 0; c < 18; ++c) EXPECT_EQ(Int(claves::CarreraCircuitoDisputada(c)), 1) << c;

  Open(escenas::kSeleccionCircuitos);
  EXPECT_EQ(Int(claves::kNumeroCarreraActual), -1);
  for (int c = 0; c < 18; ++c) EXPECT_EQ(Int(claves::CarreraCircuitoDisputada(c)), 0) << c;
  EXPECT_EQ(Int(claves::PuntuacionPlayer(0, 5)), 0);
  Tap(nombres::BotonCircuito(0));
  ASSERT_TRUE(RunUntilScene(escenas::kPrecarga));
  EXPECT_EQ(Int(claves::kNumeroCarreraActual), 0);
}

TEST_F(Campeonato, ALostChampionshipStillGivesTheCompletionBonus) {
  JugarCampeonato(false);
  EXPECT_EQ(Int(claves::kCampeonatosGanados, 0), 0);
  EXPECT_EQ(Int(claves::kExp), 18 * 750 + 2000);
}

}  // namespace
}  // namespace rc
