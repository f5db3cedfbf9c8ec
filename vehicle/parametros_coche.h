#pragma once
// The player car's driving parameters, the three driver settings the pause
// menu changes, and the grip set-up of its four wheels.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handle.h"
#include "platform/physics.h"
#include "platform/script.h"
#include "vehicle/car_settings.h"
#include "vehicle/tipo_traccion.h"

namespace rc {

// The car's own friction curves, filled on the template: the five values of
// the forward curve, then the five of the sideways curve.
struct CurvaDeFriccion {
  float forward_friction_extremum_slip = 0.0f;
  float forward_friction_extremum_value = 0.0f;
  float forward_friction_asymptote_slip = 0.0f;
  float forward_friction_asymptote_value = 0.0f;
  float forward_friction_stiffness_factor = 0.0f;  // stiffness on grippy surfaces
  float sideways_friction_extremum_slip = 0.0f;
  float sideways_friction_extremum_value = 0.0f;
  float sideways_friction_asymptote_slip = 0.0f;
  float sideways_friction_asymptote_value = 0.0f;
  float sideways_friction_stiffness_factor = 0.0f;

  static constexpr CurvaDeFriccion DesdeCurvas(const FrictionCurve& frontal, const FrictionCurve& lateral) {
    return {frontal.extremum_slip,  frontal.extremum_value, frontal.asymptote_slip, frontal.asymptote_value,
            frontal.stiffness,      lateral.extremum_slip,  lateral.extremum_value, lateral.asymptote_slip,
            lateral.asymptote_value, lateral.stiffness};
  }
  FrictionCurve CurvaFrontal() const {
    return {forward_friction_extremum_slip, forward_friction_extremum_value, forward_friction_asymptote_slip,
            forward_friction_asymptote_value, forward_friction_stiffness_factor};
  }
  FrictionCurve CurvaLateral() const {
    return {sideways_friction_extremum_slip, sideways_friction_extremum_value, sideways_friction_asymptote_slip,
            sideways_friction_asymptote_value, sideways_friction_stiffness_factor};
  }
};

// The car's curves and suspension height written into its four wheels, as
// the player's and the opponents' car parameters both do at creation.
void AplicarParametrosIniciales(const std::array<ScriptRef<Wheel>, 4>& ruedas, const CurvaDeFriccion& c,
                                float altura_suspension);

// Gear-change speeds shared by every player car.
class ReglajesCoche : public Script {
 public:
  static constexpr int kNumeroCambios = 6;
  // km/h at which the car changes up into gears 1..6 (gear 0 below the first).
  inline static std::array<float, kNumeroCambios> array_reglajes_rally = {80.0f, 110.0f, 130.0f,
                                                                         150.0f, 170.0f, 190.0f};
};

class ParametrosCoche : public Script {
 public:
  // Per-car values, set on the car template from the car's settings (units
  // there); these defaults are those of a default car.
  TipoTraccion tipo_traccion = kDefaultCarSettings.traction;
  float engine_torque = kDefaultCarSettings.engine_torque;  // N·m before the gear ratio
  float max_input_frenos = kDefaultCarSettings.max_brake;
  float min_input_frenos = kDefaultCarSettings.min_brake;
  // Brake strength (magnitude of the reverse throttle); the creation hook reads the stored one.
  float input_frenos = (kDefaultCarSettings.max_brake + kDefaultCarSettings.min_brake) / 1.5f;
  float max_sensibilidad_controles = kDefaultCarSettings.max_sensitivity;
  float min_sensibilidad_controles = kDefaultCarSettings.min_sensitivity;
  // Per second for buttons, gain for tilt and wheel; the creation hook reads the stored one.
  float sensibilidad_controles = (kDefaultCarSettings.max_sensitivity + kDefaultCarSettings.min_sensitivity) * 0.5f;
  bool ayuda_direccion = kDefaultCarSettings.steering_assist;
  std::int32_t angulo_giro = kDefaultCarSettings.steer_angle;                                // degrees at full input
  std::int32_t velocidad_comienzo_reduccion_giro = kDefaultCarSettings.steer_reduction_speed;  // m/s
  float divisor_drag = kDefaultCarSettings.drag_divisor;  // m: drag per second = speed in m/s / this
  float divisor_enderezar_direccion = kDefaultCarSettings.counter_steer_divisor;
  float centro_de_masa = kDefaultCarSettings.centre_of_mass_height;  // m, height in the car's own coordinates
  float altura_suspension = kDefaultCarSettings.suspension_distance;  // m of travel
  float factor_stiffness_friccion_lateral_superficies_deslizantes = kDefaultCarSettings.slippery_sideways_factor;
  float factor_stiffness_friccion_frontal_superficies_deslizantes = kDefaultCarSettings.slippery_forward_factor;
  float sideways_slip_minimo_derrape = kDefaultCarSettings.skid_sideways_slip;
  std::vector<float> array_gear_ratio =
      std::vector<float>(kDefaultCarSettings.gear_ratios.begin(), kDefaultCarSettings.gear_ratios.end());
  // Replaced at creation by a copy of ReglajesCoche::array_reglajes_rally.
  std::vector<float> array_velocidad_maxima_marchas;
  ScriptRef<Wheel> wheel_collider_delantero_derecho;
  ScriptRef<Wheel> wheel_collider_delantero_izquierdo;
  ScriptRef<Wheel> wheel_collider_trasero_derecho;
  ScriptRef<Wheel> wheel_collider_trasero_izquierdo;
  // Front-right, front-left, rear-right, rear-left; built at creation.
  std::array<ScriptRef<Wheel>, 4> array_wheel_colliders{};
  CurvaDeFriccion curva_de_friccion =
      CurvaDeFriccion::DesdeCurvas(kDefaultCarSettings.forward_friction, kDefaultCarSettings.sideways_friction);

  void SetEngineTorque(float e) { engine_torque = e; }
  // The three driver settings are stored at once.
  void SetInputFrenos(float i);
  void SetSensibilidadControles(float s);
  void SetAyudaDireccion(bool b);

  TipoTraccion GetTipoTraccion() const { return tipo_traccion; }
  float GetEngineTorque() const { return engine_torque; }
  float GetDivisorDrag() const { return divisor_drag; }
  float GetDivisorEnderezarDireccion() const { return divisor_enderezar_direccion; }
  int GetAnguloGiro() const { return angulo_giro; }
  int GetVelocidadComienzoReduccionGiro() const { return velocidad_comienzo_reduccion_giro; }
  float GetSidewaysSlipMinimoDerrape() const { return sideways_slip_minimo_derrape; }
  bool GetAyudaDireccion() const { return ayuda_direccion; }
  const CurvaDeFriccion& GetCurvaDeFriccion() const { return curva_de_friccion; }
  float GetInputFrenos() const { return input_frenos; }
  float GetMaxInputFrenos() const { return max_input_frenos; }
  float GetMinInputFrenos() const { return min_input_frenos; }
  float GetSensibilidadControles() const { return sensibilidad_controles; }
  float GetMaxSensibilidadControles() const { return max_sensibilidad_controles; }
  float GetMinSensibilidadControles() const { return min_sensibilidad_controles; }
  ScriptRef<Wheel> GetWheelColliderDelanteroDerecho() const { return wheel_collider_delantero_derecho; }
  ScriptRef<Wheel> GetWheelColliderDelanteroIzquierdo() const { return wheel_collider_delantero_izquierdo; }
  ScriptRef<Wheel> GetWheelColliderTraseroDerecho() const { return wheel_collider_trasero_derecho; }
  ScriptRef<Wheel> GetWheelColliderTraseroIzquierdo() const { return wheel_collider_trasero_izquierdo; }

  // Gear m's ratio (0..6) and the speed in km/h that leaves gear m (0..5).
  // An index outside the table reads its nearest end.
  float GetGearRatio(int m) const;
  float GetVelocidadMaximaMarcha(int m) const;

  void OnCreate() override;

  void RestaurarParametrosIniciales();
  void ParametrosInicialesWheelColliders();
  // efecto 1: in an impact, no grip; 0: grip of the surface under the front
  // wheels; anything else leaves the curves as they are.
  void EstablecerParametrosWheelColliders(int efecto, std::string_view superficie);

  float SensibilidadPredeterminada() const { return (max_sensibilidad_controles + min_sensibilidad_controles) * 0.5f; }
  // Not the midpoint: the game has always used this.
  float InputFrenosPredeterminado() const { return (max_input_frenos + min_input_frenos) / 1.5f; }
};

}  // namespace rc
