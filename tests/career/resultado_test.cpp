// The stage result: experience by position with the doubling and the
// championship's bonuses, the championship counted at the eighteenth
// race, the best time, and the labels.
#include <array>
#include <climits>
#include <cmath>
#include <limits>

#include "career/escena_resultado_prueba_rally_cross.h"
#include "content/visuals/menu_pictures.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "tests/career/escena_carrera.h"

namespace rc {
namespace {

using Resultado = EscenaResultadoPruebaRallyCross;

// For the result tests that set up their own values; the two tables below have fixtures of their
// own, because each is bound to one parameter type.
class ResultadoEtapa : public EscenaCarrera {};

// One finished race and what it must pay. The amount earned and the amount added are separate
// fields because the video doubles only the second: 7750 earned adds 15500, and the label reads "
// 2 * 7750".
struct CasoExperiencia {
  const char* nombre;
  int numero_carrera;            // stored "NumeroCarreraActual"
  // Slot 0 is the player, the others the AI pilots. StoreTotal puts at most 10 in each of 18
  // races, so a total above 180 would be cut.
  std::array<int, 6> totales;    // championship points per slot
  int posicion;
  bool abandono, descalificado, video;
  int ganada;                    // earned, before doubling
  int suma_exp;                  // added to "EXP"
  bool ganado;                   // championship won
  std::string valor_ganada;      // its label
};

void PrintTo(const CasoExperiencia& c, std::ostream* os) { *os << c.nombre; }

class ExperienciaResultado : public EscenaCarrera, public ::testing::WithParamInterface<CasoExperiencia> {};

TEST_P(ExperienciaResultado, ExperienceAndChampionshipOfTheRace) {
  const CasoExperiencia& c = GetParam();
  store().SetInt(claves::kNumeroCarreraActual, c.numero_carrera);
  // For example, 118 becomes eleven races of 10, one of 8 and six of 0. An empty `totales` stores
  // zeros for every slot.
  for (int p = 0; p < 6; ++p) StoreTotal(p, c.totales[static_cast<std::size_t>(p)]);
  // Starting from 1000 experience and 2 championships shows that the screen adds to the stored
  // values rather than replacing them.
  store().SetInt(claves::kExp, 1000);
  store().SetInt(claves::kCampeonatosGanados, 2);
  VariablesGlobales::posicion_player_ultima_carrera = c.posicion;
  VariablesGlobales::abandonar_carrera = c.abandono;
  VariablesGlobales::descalificado = c.descalificado;
  VariablesGlobales::recompensa_mas_experiencia = c.video;
  Open(escenas::kResultado);
  Resultado& r = *The<Resultado>();
  EXPECT_EQ(r.experiencia_conseguida, c.ganada);
  EXPECT_EQ(Int(claves::kExp), 1000 + c.suma_exp);
  EXPECT_EQ(r.experiencia_total, 1000 + c.suma_exp);
  // Race numbers count from zero, so 17 is the eighteenth race. Completing needs only that number;
  // winning also depends on the totals.
  EXPECT_EQ(r.campeonato_completado, c.numero_carrera == 17);
  EXPECT_EQ(r.campeonato_ganado, c.ganado);
  EXPECT_EQ(Int(claves::kCampeonatosGanados), c.ganado ? 3 : 2);
  EXPECT_EQ(r.guitext_valor_experiencia_conseguida->text, c.valor_ganada);
  EXPECT_EQ(r.guitext_valor_experiencia_total->text, std::to_string(1000 + c.suma_exp));
}

// First pays 1000, second 750, third 500 and a finished sixth 200. The last race adds 2000, and
// winning the championship 5000 more. Retiring removes the pay of fifth but not of second, and
// neither removes the championship's bonuses: sixth and retired in the last race, level on 40
// points, still gets 0 + 2000 + 5000 = 7000.
INSTANTIATE_TEST_SUITE_P(
    Casos, ExperienciaResultado,
    ::testing::Values(
        // Level with the best AI pilot wins: 750 + 2000 + 5000.
        CasoExperiencia{"last_race_tied_on_top", 17, {120, 120, 118, 90, 60, 3}, 2, false, false, false, 7750, 7750,
                        true, "7750"},
        CasoExperiencia{"last_race_tied_on_top_video", 17, {120, 120, 118, 90, 60, 3}, 2, false, false, true, 7750,
                        15500, true, " 2 * 7750"},
        CasoExperiencia{"last_race_beaten", 17, {100, 120, 118, 90, 60, 3}, 1, false, false, false, 3000, 3000, false,
                        "3000"},
        CasoExperiencia{"seventeenth_race_leading", 16, {150, 10, 0, 0, 0, 0}, 1, false, false, false, 1000, 1000,
                        false, "1000"},
        CasoExperiencia{"third", 3, {}, 3, false, false, false, 500, 500, false, "500"},
        CasoExperiencia{"sixth_finished", 3, {}, 6, false, false, false, 200, 200, false, "200"},
        CasoExperiencia{"retired_fifth", 3, {}, 5, true, false, false, 0, 0, false, "0"},
        CasoExperiencia{"retired_but_second", 3, {}, 2, true, false, false, 750, 750, false, "750"},
        CasoExperiencia{"disqualified_fourth", 3, {}, 4, false, true, false, 0, 0, false, "0"},
        CasoExperiencia{"no_position", 3, {}, 0, false, false, false, 0, 0, false, "0"},
        CasoExperiencia{"retired_last_race_won", 17, {40, 40, 0, 0, 0, 0}, 6, true, false, false, 7000, 7000, true,
                        "7000"}),
    [](const ::testing::TestParamInfo<CasoExperiencia>& i) { return std::string(i.param.nombre); });

// Truncating matters at the edges: 59.999 stays 00:59,99 and does not roll over to a minute.
// Minutes are not wrapped into hours, so 6000.5 seconds widens the field to 100:00,50. Negative
// and non-finite times give dashes.
TEST(FormatearTiempo, MinutesSecondsAndHundredthsTruncated) {
  struct Caso {
    float t;
    const char* texto;
  } const casos[] = {
      {83.456f, "01:23,45"}, {0.0f, "00:00,00"},     {59.999f, "00:59,99"},   {60.0f, "01:00,00"},
      {1000.0f, "16:40,00"}, {6000.5f, "100:00,50"}, {-1.0f, "--:--,--"},
      {std::numeric_limits<float>::quiet_NaN(), "--:--,--"}, {std::numeric_limits<float>::infinity(), "--:--,--"},
  };
  // The time is streamed into the message because these cases have no names to tell them apart.
  for (const Caso& c : casos) EXPECT_EQ(Resultado::FormatearTiempo(c.t), c.texto) << c.t;
}

// A stored best time, a new time and the best time expected afterwards. NaN marks an absent key,
// since no real time can be confused with it.
struct CasoRecord {
  const char* nombre;
  float guardado;  // NaN: absent
  float tiempo;
  bool abandono, descalificado;
  float record;    // NaN: still absent
};

void PrintTo(const CasoRecord& c, std::ostream* os) { *os << c.nombre; }

class RecordResultado : public EscenaCarrera, public ::testing::WithParamInterface<CasoRecord> {};

TEST_P(RecordResultado, TheBestTimeIsKeptWhenBeaten) {
  const CasoRecord& c = GetParam();
  // No circuit index is stored in this fixture, and the screen then uses index 0.
  const std::string clave = claves::ScoreRallyCross(0);
  // NaN never compares equal, even to itself, so the absent marker has to be tested with isnan.
  if (!std::isnan(c.guardado)) store().SetFloat(clave, c.guardado);
  VariablesGlobales::tiempo_rally = c.tiempo;
  VariablesGlobales::posicion_player_ultima_carrera = 1;
  VariablesGlobales::abandonar_carrera = c.abandono;
  VariablesGlobales::descalificado = c.descalificado;
  Open(escenas::kResultado);
  if (std::isnan(c.record)) {
    EXPECT_FALSE(Stored(clave));
  } else {
    // The fallback of -1 matches no expected record, so a key that went missing fails the check.
    EXPECT_FLOAT_EQ(store().GetFloat(clave, -1.0f), c.record);
  }
  // A race that was not properly finished shows dashes in place of its time, even when that time
  // is quicker than the record, as 60 against 95 is.
  const bool fuera = c.abandono || c.descalificado;
  EXPECT_EQ(The<Resultado>()->guitext_valor_tiempo_etapa_mundial->text,
            fuera ? "--:--,--" : Resultado::FormatearTiempo(c.tiempo));
}

constexpr float kAusente = std::numeric_limits<float>::quiet_NaN();

// An absent record counts as 300 and must be beaten strictly: 299.5 is stored, 300 is not. The
// record of -4 is read the same way; taken literally, 200 could never beat it.
INSTANTIATE_TEST_SUITE_P(
    Casos, RecordResultado,
    ::testing::Values(CasoRecord{"first_under_300", kAusente, 299.5f, false, false, 299.5f},
                      CasoRecord{"first_of_300", kAusente, 300.0f, false, false, kAusente},
                      CasoRecord{"beaten", 95.0f, 90.25f, false, false, 90.25f},
                      CasoRecord{"equalled", 95.0f, 95.0f, false, false, 95.0f},
                      CasoRecord{"slower", 95.0f, 120.0f, false, false, 95.0f},
                      CasoRecord{"retired", 95.0f, 60.0f, true, false, 95.0f},
                      CasoRecord{"disqualified", kAusente, 60.0f, false, true, kAusente},
                      // Not a time the game can store: read as 300, and beaten.
                      CasoRecord{"impossible_record", -4.0f, 200.0f, false, false, 200.0f}),
    [](const ::testing::TestParamInfo<CasoRecord>& i) { return std::string(i.param.nombre); });

// The fixture's other record cases use index 0, so a key fixed at 0 would pass them; here index 3
// must be written and index 0 left absent.
TEST_F(ResultadoEtapa, TheRecordKeyFollowsTheStoredIndex) {
  store().SetInt(claves::kCircuitoActualRallyCross, 3);
  VariablesGlobales::tiempo_rally = 77.0f;
  Open(escenas::kResultado);
  EXPECT_FLOAT_EQ(store().GetFloat(claves::ScoreRallyCross(3), -1.0f), 77.0f);
  EXPECT_FALSE(Stored(claves::ScoreRallyCross(0)));
}

TEST_F(ResultadoEtapa, ResultLabelsAndTrophyByPosition) {
  // Indexed by finishing position: 1 to 3 have their cups, while 0 (no position) and 4 to 6 share
  // the empty picture.
  const std::array<std::string, 7> copas = {menu_pic::kCopaVacia, menu_pic::kCopaOro, menu_pic::kCopaPlata,
                                            menu_pic::kCopaBronce, menu_pic::kCopaVacia, menu_pic::kCopaVacia,
                                            menu_pic::kCopaVacia};
  for (int p = 0; p <= 6; ++p) {
    SCOPED_TRACE(p);
    // Written again on each pass so that every opening starts from the same number; 4 is shown as
    // stage 5.
    store().SetInt(claves::kNumeroCarreraActual, 4);
    VariablesGlobales::posicion_player_ultima_carrera = p;
    VariablesGlobales::tiempo_rally = 83.456f;
    Open(escenas::kResultado);
    // Looked up anew after each Open, because a reference from the previous pass belongs to the
    // previous opening's objects.
    const Resultado& r = *The<Resultado>();
    EXPECT_EQ(r.guitexture_fondo_copa->texture, copas[static_cast<std::size_t>(p)]);
    EXPECT_EQ(r.guitext_valor_posicion->text, std::to_string(p));
    // The escape is the UTF-8 form of the ordinal sign, so position 1 reads "1º".
    EXPECT_EQ(r.guitext_valor_posicion_grande->text, std::to_string(p) + "\xc2\xba");
    EXPECT_EQ(r.guitext_valor_etapa_mundial->text, "5");
    EXPECT_EQ(r.guitext_valor_tiempo_etapa_mundial->text, "01:23,45");
    EXPECT_EQ(r.guitext_texto_experiencia_conseguida->text, "Experiencia ganada: ");
    EXPECT_EQ(r.guitext_texto_tiempo_etapa_mundial->text, "Tiempo: ");
    EXPECT_EQ(r.guitext_texto_etapa_mundial->text, "Etapa: ");
  }
}

// Stored values the game cannot have written count as their defaults.
TEST_F(ResultadoEtapa, ImpossibleStoredValuesReadAsDefaults) {
  // Read as 0, so the final 8000 is 0 + 1000 for first place + 2000 for the last race + 5000 for
  // the championship.
  store().SetInt(claves::kExp, -50);
  store().SetInt(claves::kNumeroCarreraActual, 17);
  store().SetInt(claves::kCampeonatosGanados, -3);
  StoreTotal(1, 50);
  // Must follow StoreTotal, which would overwrite it. The slot had five races of 10; losing one
  // leaves 40, below the player's 45. Capping 999 to 10 would leave 50 and cost the player the
  // championship.
  store().SetInt(claves::PuntuacionPlayer(1, 0), 999);  // out of range: 0, so the AI has 40
  StoreTotal(0, 45);
  VariablesGlobales::posicion_player_ultima_carrera = 1;
  Open(escenas::kResultado);
  EXPECT_EQ(The<Resultado>()->array_puntuaciones_totales[1], 40);
  EXPECT_EQ(Int(claves::kCampeonatosGanados), 1);
  EXPECT_EQ(Int(claves::kExp), 8000);
}

TEST_F(ResultadoEtapa, ExperienceHeldAtTheTopInsteadOfWrapping) {
  // First place earns 1000, which does not fit in the 100 left; a plain signed addition would
  // overflow, which is undefined in C++.
  store().SetInt(claves::kExp, INT_MAX - 100);
  VariablesGlobales::posicion_player_ultima_carrera = 1;
  Open(escenas::kResultado);
  EXPECT_EQ(Int(claves::kExp), INT_MAX);
}

TEST_F(ResultadoEtapa, TheResultLeavesForTheMainMenu) {
  Open(escenas::kResultado);
  EXPECT_EQ(Label("Rotulo" + std::string(nombres::kBotonMenuPrincipal)).text, "Menu Principal");
  Tap(std::string(nombres::kBotonMenuPrincipal));
  EXPECT_TRUE(RunUntilScene(escenas::kMenuPrincipal));
}

}  // namespace
}  // namespace rc
