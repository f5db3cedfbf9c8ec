/*
 * Turns the finished race, read from the shared globals, and the stored points into experience,
 * records and the championship's outcome, then fills the labels. Creation adds up the points and
 * decides the championship; the first frame then stores the record and the experience and draws
 * the result. That order matters, because the bonuses depend on the flags set at creation and the
 * labels on the totals computed before them.
 */
#include "career/escena_resultado_prueba_rally_cross.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/game.h"
#include "state/claves.h"
#include "state/valores_guardados.h"
#include "state/variables_globales.h"
#include "texts/texto_juego.h"

namespace rc {

namespace {

using valores_guardados::LeerEntero;
using valores_guardados::SumaSaturada;

constexpr int kUltimaCarrera = 17;
constexpr int kBonoCompletado = 2000;
constexpr int kBonoGanado = 5000;

void Poner(const ScriptRef<ScreenLabel>& l, const std::string& texto) {
  if (ScreenLabel* label = l.get()) label->text = texto;
}

}  // namespace

std::string EscenaResultadoPruebaRallyCross::FormatearTiempo(float t) {
  // No clock gives these; a cast of them to an integer would be undefined.
  if (!std::isfinite(t) || t < 0.0f || t >= 6.0e7f) return "--:--,--";
  // For 83.456 s this gives 1 minute, 23 seconds and 45 hundredths, printed as 01:23,45. Two
  // digits are a minimum, so 100 minutes or more simply print wider.
  const int minutos = static_cast<int>(t / 60.0f);
  const int segundos = static_cast<int>(std::fmod(t, 60.0f));
  const int centesimas = static_cast<int>(std::fmod(t * 100.0f, 100.0f));
  return fmt::format("{:02}:{:02},{:02}", minutos, segundos, centesimas);
}

// Abandoning and disqualification count alike: no record, no experience for fourth place or lower,
// and dashes for the time.
bool EscenaResultadoPruebaRallyCross::FueraDeCarrera() const {
  return VariablesGlobales::abandonar_carrera || VariablesGlobales::descalificado;
}

void EscenaResultadoPruebaRallyCross::OnCreate() {
  texto_tiempo_etapa_mundial = FormatearTiempo(VariablesGlobales::tiempo_rally);
  Poner(guitext_valor_tiempo_etapa_mundial, texto_tiempo_etapa_mundial);
  matriz_puntuaciones = {};
  // The totals are built up by addition, so they have to start from zero.
  array_puntuaciones_totales = {};
  array_puntos_totales.clear();
  CalcularPuntuacionTotal();
  TestFinalCampeonato();
}

void EscenaResultadoPruebaRallyCross::OnFirstFrame() {
  EstablecerRecordPlayer();
  EstablecerExperienciaConseguida();
  EstablecerExperienciaTotal();
  AjustarGUI();
}

void EscenaResultadoPruebaRallyCross::CalcularPuntuacionTotal() {
  const SettingsStore& store = Settings();
  for (int p = 0; p < kPilotos; ++p) {
    for (int r = 0; r < kCarreras; ++r) {
      // Pilot 0 is the player and the others are the AI pilots; a race with no stored points
      // counts as 0.
      matriz_puntuaciones[p][r] = LeerEntero(store, claves::PuntuacionPlayer(p, r), 0);
      array_puntuaciones_totales[p] += matriz_puntuaciones[p][r];
    }
  }
}

void EscenaResultadoPruebaRallyCross::TestFinalCampeonato() {
  SettingsStore& store = Settings();
  if (LeerEntero(store, claves::kNumeroCarreraActual, -1) != kUltimaCarrera) return;
  campeonato_completado = true;
  // Sorting works on a copy because the original must keep the player at index 0. The sort
  // ascends, so the best total is at the back: with the player on 60 and the best rival on 60, the
  // test below holds.
  array_puntos_totales.assign(array_puntuaciones_totales.begin(), array_puntuaciones_totales.end());
  std::sort(array_puntos_totales.begin(), array_puntos_totales.end());
  // Level with the best AI pilot is a win.
  if (array_puntos_totales.back() == array_puntuaciones_totales[0]) {
    campeonato_ganado = true;
    store.SetInt(claves::kCampeonatosGanados, SumaSaturada(LeerEntero(store, claves::kCampeonatosGanados, 0), 1));
  }
}

void EscenaResultadoPruebaRallyCross::EstablecerRecordPlayer() {
  if (FueraDeCarrera()) return;
  SettingsStore& store = Settings();
  const std::string clave = claves::ScoreRallyCross(LeerEntero(store, claves::kCircuitoActualRallyCross, 0));
  // With no stored record the time to beat is 300 seconds, so a first run of 310 s stores nothing.
  // An equal time leaves the record untouched.
  if (VariablesGlobales::tiempo_rally < valores_guardados::LeerFloat(store, clave, 300.0f)) {
    store.SetFloat(clave, VariablesGlobales::tiempo_rally);
  }
}

void EscenaResultadoPruebaRallyCross::EstablecerExperienciaConseguida() {
  // A position of 0 or below matches no case and earns nothing.
  const int p = VariablesGlobales::posicion_player_ultima_carrera;
  experiencia_conseguida = 0;
  if (p == 1) {
    experiencia_conseguida = 1000;
  } else if (p == 2) {
    experiencia_conseguida = 750;
  } else if (p == 3) {
    experiencia_conseguida = 500;
  } else if (p >= 4) {
    experiencia_conseguida = FueraDeCarrera() ? 0 : 200;
  }
  // The bonuses add up: winning the last race and the championship gives 1000 + 2000 + 5000 =
  // 8000.
  if (campeonato_completado) experiencia_conseguida += kBonoCompletado;
  if (campeonato_ganado) experiencia_conseguida += kBonoGanado;
}

void EscenaResultadoPruebaRallyCross::EstablecerExperienciaTotal() {
  SettingsStore& store = Settings();
  // Doubling touches only the amount stored, bonuses included. The member stays undoubled because
  // the label writes the factor in front of it: 8000 shows as " 2 * 8000" while 16000 is added.
  const int ganada = VariablesGlobales::recompensa_mas_experiencia ? 2 * experiencia_conseguida : experiencia_conseguida;
  store.SetInt(claves::kExp, SumaSaturada(LeerEntero(store, claves::kExp, 0), ganada));
  experiencia_total = LeerEntero(store, claves::kExp, 0);
}

void EscenaResultadoPruebaRallyCross::AjustarGUI() {
  const int p = VariablesGlobales::posicion_player_ultima_carrera;
  Poner(guitext_texto_experiencia_conseguida, TextoJuego::experiencia_ganada + ": ");
  Poner(guitext_texto_experiencia_total, TextoJuego::experiencia_total + ": ");
  Poner(guitext_texto_posicion, TextoJuego::posicion + ": ");
  Poner(guitext_texto_tiempo_etapa_mundial, TextoJuego::tiempo + ": ");
  Poner(guitext_texto_etapa_mundial, TextoJuego::etapa + ": ");
  Poner(guitext_valor_experiencia_conseguida,
        (VariablesGlobales::recompensa_mas_experiencia ? " 2 * " : "") + std::to_string(experiencia_conseguida));
  Poner(guitext_valor_experiencia_total, std::to_string(experiencia_total));
  Poner(guitext_valor_posicion, std::to_string(p));
  // The two escaped bytes are the UTF-8 form of the masculine ordinal sign.
  Poner(guitext_valor_posicion_grande, std::to_string(p) + "\xc2\xba");
  Poner(guitext_valor_etapa_mundial,
        std::to_string(LeerEntero(Settings(), claves::kNumeroCarreraActual, -1) + 1));
  if (ScreenImage* copa = guitexture_fondo_copa.get()) {
    copa->texture = p == 1 ? copa_oro : p == 2 ? copa_plata : p == 3 ? copa_bronce : copa_vacia;
  }
  // Replaces the time written at creation when the race does not count.
  Poner(guitext_valor_tiempo_etapa_mundial, FueraDeCarrera() ? std::string("--:--,--") : texto_tiempo_etapa_mundial);
}

}  // namespace rc
