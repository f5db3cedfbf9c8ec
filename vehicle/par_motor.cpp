/*
 * Picks a gear's ratio from a table and writes drive torque into a car's wheels, axle by axle,
 * according to its traction type.
 */
#include "vehicle/par_motor.h"

#include <algorithm>

namespace rc {

namespace {

void PonerPar(const ScriptRef<Wheel>& rueda, float par) {
  if (Wheel* w = rueda.get()) w->motor_torque = par;
}

}  // namespace

float RelacionMarcha(const std::vector<float>& relaciones, int marcha) {
  if (relaciones.empty()) return 1.0f;
  // With an empty table this would be -1, below the clamp's lower bound, so the empty case returns
  // first. Seven ratios: gear 9 reads index 6.
  const int ultima = static_cast<int>(relaciones.size()) - 1;
  return relaciones[static_cast<std::size_t>(std::clamp(marcha, 0, ultima))];
}

void PonerParMotor(const RuedasCoche& ruedas, TipoTraccion traccion, float empuje) {
  const bool delante = traccion == TipoTraccion::Total || traccion == TipoTraccion::Delantera;
  const bool detras = traccion == TipoTraccion::Total || traccion == TipoTraccion::Trasera;
  PonerPar(ruedas.delantera_izquierda, delante ? empuje : 0.0f);
  PonerPar(ruedas.delantera_derecha, delante ? empuje : 0.0f);
  PonerPar(ruedas.trasera_izquierda, detras ? empuje : 0.0f);
  PonerPar(ruedas.trasera_derecha, detras ? empuje : 0.0f);
}

}  // namespace rc
