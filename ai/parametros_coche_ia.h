#pragma once
// An opponent's grip set-up: its four wheels, friction curves and suspension.
// Opponents have no driver settings and no surface-dependent grip; only an
// impact by the player takes their grip away.
#include <array>

#include "platform/handle.h"
#include "platform/physics.h"
#include "platform/script.h"
#include "vehicle/parametros_coche.h"

namespace rc {

class ParametrosCocheIA : public Script {
 public:
  static constexpr int kEfectoNormal = 0;
  static constexpr int kEfectoImpacto = 5;

  // Editor (the template).
  ScriptRef<Wheel> wheel_collider_delantero_derecho;
  ScriptRef<Wheel> wheel_collider_delantero_izquierdo;
  ScriptRef<Wheel> wheel_collider_trasero_derecho;
  ScriptRef<Wheel> wheel_collider_trasero_izquierdo;
  // Front-right, front-left, rear-right, rear-left; built at creation.
  std::array<ScriptRef<Wheel>, 4> array_wheel_colliders{};
  float sideways_slip_minimo_derrape = 0.25f;  // rear sideways slip that counts as a skid
  float altura_suspension = 0.25f;             // suspension distance of all four wheels
  CurvaDeFriccion curva_de_friccion{0.25f, 1.45f, 0.8f, 1.0f, 1.0f, 0.2f, 1.3f, 0.6f, 0.9f, 1.0f};

  ScriptRef<Wheel> GetWheelColliderDelanteroDerecho() const { return wheel_collider_delantero_derecho; }
  ScriptRef<Wheel> GetWheelColliderDelanteroIzquierdo() const { return wheel_collider_delantero_izquierdo; }
  ScriptRef<Wheel> GetWheelColliderTraseroDerecho() const { return wheel_collider_trasero_derecho; }
  ScriptRef<Wheel> GetWheelColliderTraseroIzquierdo() const { return wheel_collider_trasero_izquierdo; }
  float GetSidewaysSlipMinimoDerrape() const { return sideways_slip_minimo_derrape; }

  void OnCreate() override;

  void ParametrosInicialesWheelColliders();
  // 5: hit by the player, no grip; 0: the normal grip; anything else changes nothing.
  void EstablecerParametrosWheelColliders(int efecto);
};

}  // namespace rc
