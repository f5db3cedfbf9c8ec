/*
 * Keeps elapsed time as a difference from a stored start, and refreshes the split fields and both
 * texts only when TiempoCronoTexto() is called.
 */
#include "race/cronometro.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/game.h"

namespace rc {

void Cronometro::IniciarCronometro() { start_time = TimeSinceStart(); }

void Cronometro::ActualizarCronometro() { tiempo_crono = TimeSinceStart() - start_time; }

namespace {

// As "{:02}" formats it, without a formatter per frame.
void DosCifras(std::string& out, int v) {
  if (v < 0) {
    out += fmt::format("{:02}", v);
    return;
  }
  if (v < 10) out += '0';
  out += std::to_string(v);
}

}  // namespace

std::string Cronometro::TiempoCronoTexto() {
  const float t = tiempo_crono;
  // Each part is truncated, not rounded: 83.25 s gives 1, 23 and 25, hence "01:23" and "01:23:25".
  // Minutes do not wrap at 60.
  minutos = static_cast<int>(t / 60.0f);
  segundos = static_cast<int>(std::fmod(t, 60.0f));
  fraccion = static_cast<int>(std::fmod(t * 100.0f, 100.0f));
  text_time.clear();
  DosCifras(text_time, minutos);
  text_time += ':';
  DosCifras(text_time, segundos);
  text_time_exacto = text_time;
  text_time_exacto += ':';
  DosCifras(text_time_exacto, fraccion);
  return text_time;
}

}  // namespace rc
