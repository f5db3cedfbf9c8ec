#pragma once
// Race clock: started by the race director when the start is allowed and
// updated by it every frame until the race is over. Counts scaled game time,
// so it stands still during a pause.
#include <string>

#include "platform/script.h"

namespace rc {

class Cronometro : public Script {
 public:
  float start_time = 0.0f;   // game time at the start
  float tiempo_crono = 0.0f; // elapsed race seconds at the last update
  std::string text_time = "00:00";
  std::string text_time_exacto = "00:00:00";
  int minutos = 0;
  int segundos = 0;
  int fraccion = 0;  // hundredths

  void IniciarCronometro();
  // Takes the elapsed time from the game clock. (A method cannot share the
  // class's name in C++, hence the verb.)
  void ActualizarCronometro();
  float TiempoCronoNumerico() const { return tiempo_crono; }
  // Formats tiempo_crono into both texts; returns "mm:ss".
  std::string TiempoCronoTexto();
  // "mm:ss:cc" as of the last TiempoCronoTexto().
  std::string TiempoCronoTextoExacto() const { return text_time_exacto; }
};

}  // namespace rc
