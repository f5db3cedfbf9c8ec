/*
 * Computes the swing from absolute time, so no error builds up, and replaces the whole local
 * rotation each frame.
 */
#include "track/giro_periodico.h"

#include <cmath>

#include "platform/game.h"

namespace rc {

void GiroPeriodico::OnFrame() {
  const float angulo = std::sin(TimeSinceStart() * velocidad_rotacion) * angulo_maximo;
  object().set_local_rotation(YawToQuat(angulo));
}

}  // namespace rc
