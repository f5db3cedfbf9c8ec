/*
 * Runs the racing wheel's placement each physics tick, keeping its outputs here.
 */
#include "vehicle/rueda_coches_exposicion.h"

#include "platform/object.h"
#include "vehicle/rueda.h"

namespace rc {

void RuedaCochesExposicion::OnPhysicsTick() {
  if (Wheel* wheel = wheel_collider_rueda.get()) {
    // The returned rotation is unused, as nothing here steers.
    Rueda::ColocarRueda(object(), *wheel, centro_collider_rueda, hit);
  }
}

}  // namespace rc
