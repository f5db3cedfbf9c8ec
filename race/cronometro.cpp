#include "race/cronometro.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/game.h"

namespace rc {

void Cronometro::IniciarCronometro() { start_time = TimeSinceStart(); }

void Cronometro::ActualizarCronometro() { tiempo_crono = TimeSinceStart() - start_time; }

std::string Cronometro::TiempoCronoTexto() {
  const float t = tiempo_crono;
  minutos = static_cast<int>(t / 60.0f);
  segundos = static_cast<int>(std::fmod(t, 60.0f));
  fraccion = static_cast<int>(std::fmod(t * 100.0f, 100.0f));
  text_time = fmt::format("{:02}:{:02}", minutos, segundos);
  text_time_exacto = fmt::format("{:02}:{:02}:{:02}", minutos, segundos, fraccion);
  return text_time;
}

}  // namespace rc
