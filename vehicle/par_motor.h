#pragma once
// The drive torque of a car's wheels, for the player's driving controller
// and the opponents' driver alike.
#include <vector>

#include "platform/handle.h"
#include "platform/physics.h"
#include "vehicle/tipo_traccion.h"

namespace rc {

// A car's four wheels, by name so that a call cannot swap two of them.
struct RuedasCoche {
  const ScriptRef<Wheel>& delantera_izquierda;
  const ScriptRef<Wheel>& delantera_derecha;
  const ScriptRef<Wheel>& trasera_izquierda;
  const ScriptRef<Wheel>& trasera_derecha;
};

// Gear m's ratio in `relaciones` (gears 0..6): an index outside the table
// reads its nearest end; an empty table gives 1, leaving the torque as it is.
float RelacionMarcha(const std::vector<float>& relaciones, int marcha);

// Motor torque of one wheel, N·m: the engine's torque (N·m, before the gear
// ratio) / the gear's ratio × the throttle (1 full, 0 none, < 0 brake or reverse).
inline float EmpujeMarcha(float engine_torque, float relacion, float acelerador) {
  return engine_torque / relacion * acelerador;
}

// Gives each driven wheel the motor torque `empuje`, front-left, front-right,
// rear-left, rear-right in that order: four-wheel drive all four; front-wheel
// drive the front pair and 0 to the rear; rear-wheel drive the rear pair and
// 0 to the front. A missing wheel is left out.
void PonerParMotor(const RuedasCoche& ruedas, TipoTraccion traccion, float empuje);

}  // namespace rc
