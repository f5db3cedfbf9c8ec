/*
 * Derives the pulse from game time alone, so callers with equal velocidad swing in phase.
 */
#include "gui/iluminacion_periodica.h"

#include <algorithm>
#include <cmath>

#include "platform/game.h"

namespace rc {

float AlfaPulso(float intensidad_inicial, float rango, float velocidad) {
  const float alfa = std::sin(TimeSinceStart() * velocidad) * rango + intensidad_inicial;
  // A base of 0.9 with rango 0.5 would peak at 1.4 and holds at 1.
  return std::clamp(alfa, 0.0f, 1.0f);
}

}  // namespace rc
