// The trophies screen: the count of championships won, and one trophy per
// win up to the twelve places.
#include "career/logica_escena_trofeos.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "tests/career/escena_carrera.h"

namespace rc {
namespace {

// Stores a championship count, opens the trophies screen and compares the label and the visible
// trophies with the case. The label and the trophies are expected separately because they part
// ways above twelve wins. The count is stored before opening, and a second fixture covers captions
// and the way back to the menu.
struct CasoTrofeos {
  const char* nombre;
  void (*guardar)(SettingsStore&);
  std::string etiqueta;
  int mostrados;
};

void PrintTo(const CasoTrofeos& c, std::ostream* os) { *os << c.nombre; }

class Trofeos : public EscenaCarrera, public ::testing::WithParamInterface<CasoTrofeos> {};

TEST_P(Trofeos, OneTrophyPerChampionshipWon) {
  const CasoTrofeos& c = GetParam();
  c.guardar(store());
  Open(escenas::kLogros);
  const LogicaEscenaTrofeos& l = *The<LogicaEscenaTrofeos>();
  EXPECT_EQ(l.guitext_datos_campeonatos_ganados->text, c.etiqueta);
  // An assertion, so a wrong size stops the test before the loop compares trophies against a count
  // meant for twelve.
  ASSERT_EQ(l.array_trofeos.size(), 12u);
  for (std::size_t i = 0; i < l.array_trofeos.size(); ++i) {
    // Trophies fill from the front: with 3 wins, indices 0 to 2 are active and 3 to 11 are not.
    EXPECT_EQ(l.array_trofeos[i]->active_in_hierarchy(), static_cast<int>(i) < c.mostrados) << i;
  }
}

// Forty wins still read "40" but show 12 trophies. A negative number or a text under the key
// counts as no wins, in the label too.
INSTANTIATE_TEST_SUITE_P(
    CampeonatosGanados, Trofeos,
    ::testing::Values(
        CasoTrofeos{"none_stored", [](SettingsStore&) {}, "0", 0},
        CasoTrofeos{"zero", [](SettingsStore& s) { s.SetInt(claves::kCampeonatosGanados, 0); }, "0", 0},
        CasoTrofeos{"three", [](SettingsStore& s) { s.SetInt(claves::kCampeonatosGanados, 3); }, "3", 3},
        CasoTrofeos{"twelve", [](SettingsStore& s) { s.SetInt(claves::kCampeonatosGanados, 12); }, "12", 12},
        CasoTrofeos{"more_than_the_case", [](SettingsStore& s) { s.SetInt(claves::kCampeonatosGanados, 40); }, "40",
                    12},
        CasoTrofeos{"impossible", [](SettingsStore& s) { s.SetInt(claves::kCampeonatosGanados, -2); }, "0", 0},
        CasoTrofeos{"a_text", [](SettingsStore& s) { s.SetString(claves::kCampeonatosGanados, "5"); }, "0", 0}),
    [](const ::testing::TestParamInfo<CasoTrofeos>& i) { return std::string(i.param.nombre); });

// Separate from the table's fixture because this test has no parameter to read.
class TrofeosSalida : public EscenaCarrera {};

TEST_F(TrofeosSalida, CaptionsInTheCataloguesLanguageAndTheWayBack) {
  TextoJuego::EstablecerIdioma(1);
  Open(escenas::kLogros);
  EXPECT_EQ(Label("RotuloCampeonatosGanados").text, "Championships won:");
  EXPECT_EQ(Label("Rotulo" + std::string(nombres::kBotonMenuPrincipal)).text, "Main Menu");
  Tap(std::string(nombres::kBotonMenuPrincipal));
  EXPECT_TRUE(RunUntilScene(escenas::kMenuPrincipal));
}

}  // namespace
}  // namespace rc
