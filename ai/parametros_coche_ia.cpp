/*
 * Gives an opponent's four wheels their grip: creation gathers the wheel references and applies
 * the starting curves and suspension, and later calls switch the stiffness between normal and
 * none.
 */
#include "ai/parametros_coche_ia.h"

#include "vehicle/ayudas_ruedas.h"

namespace rc {

void ParametrosCocheIA::OnCreate() {
  // Filled before the set-up call, because that call and later grip changes reach the wheels only
  // through this array.
  array_wheel_colliders = {wheel_collider_delantero_derecho, wheel_collider_delantero_izquierdo,
                           wheel_collider_trasero_derecho, wheel_collider_trasero_izquierdo};
  ParametrosInicialesWheelColliders();
}

void ParametrosCocheIA::ParametrosInicialesWheelColliders() {
  AplicarParametrosIniciales(array_wheel_colliders, curva_de_friccion, altura_suspension);
}

void ParametrosCocheIA::EstablecerParametrosWheelColliders(int efecto) {
  float frontal = 0.0f;
  float lateral = 0.0f;
  if (efecto == kEfectoImpacto) {
    // Hit by the player: it slides freely until the impact ends.
  } else if (efecto == kEfectoNormal) {
    frontal = curva_de_friccion.forward_friction_stiffness_factor;
    lateral = curva_de_friccion.sideways_friction_stiffness_factor;
  } else {
    // Leaving here keeps the zeros above from reaching the wheels.
    return;
  }
  EstablecerRigidez(array_wheel_colliders, frontal, lateral);
}

}  // namespace rc
