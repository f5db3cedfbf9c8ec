#include "track/giro_periodico.h"

#include <cmath>

#include "platform/game.h"

namespace rc {

void GiroPeriodico::OnFrame() {
  const float angulo = std::sin(TimeSinceStart() * velocidad_rotacion) * angulo_maximo;
  object().set_local_rotation(EulerToQuat(Vec3(0.0f, angulo, 0.0f)));
}

}  // namespace rc
