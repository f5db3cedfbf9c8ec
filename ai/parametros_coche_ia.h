#pragma once
// An opponent's grip set-up: its four wheels, friction curves and suspension.
// Opponents have no driver settings and no surface-dependent grip; only an
// impact by the player takes their grip away.
#include <array>

#include "platform/handle.h"
#include "platform/physics.h"
#include "platform/script.h"
#include "vehicle/car_settings.h"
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
  // Set on the template from the car's settings; these are a default car's.
  float sideways_slip_minimo_derrape = kDefaultCarSettings.skid_sideways_slip;  // rear sideways slip that counts as a skid
  float altura_suspension = kDefaultCarSettings.suspension_distance;  // m, suspension distance of all four wheels
  CurvaDeFriccion curva_de_friccion =
      CurvaDeFriccion::DesdeCurvas(kDefaultCarSettings.forward_friction, kDefaultCarSettings.sideways_friction);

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
