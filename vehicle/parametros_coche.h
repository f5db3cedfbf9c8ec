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

namespace rc {

enum class TipoTraccion : std::int32_t {
  Delantera = 0,  // front-wheel drive
  Trasera = 1,    // rear-wheel drive
  Total = 2,      // four-wheel drive
};

// The car's own friction curves, filled on the template.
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
  // Per-car values, set on the car template. The defaults make a drivable
  // four-wheel-drive car.
  TipoTraccion tipo_traccion = TipoTraccion::Total;
  float engine_torque = 120.0f;  // before the gear ratio
  float max_input_frenos = 1.5f;
  float min_input_frenos = 0.5f;
  float input_frenos = 1.0f;  // brake strength (magnitude of the reverse throttle)
  float max_sensibilidad_controles = 5.0f;
  float min_sensibilidad_controles = 2.0f;
  float sensibilidad_controles = 3.5f;  // per second for buttons, gain for tilt and wheel
  bool ayuda_direccion = true;
  std::int32_t angulo_giro = 32;                        // degrees at full input
  std::int32_t velocidad_comienzo_reduccion_giro = 12;  // m/s
  float divisor_drag = 300.0f;
  float divisor_enderezar_direccion = 3.0f;
  float centro_de_masa = 0.15f;  // height in the car's own coordinates
  float altura_suspension = 0.25f;
  float factor_stiffness_friccion_lateral_superficies_deslizantes = 0.7f;
  float factor_stiffness_friccion_frontal_superficies_deslizantes = 0.8f;
  float sideways_slip_minimo_derrape = 0.25f;
  std::vector<float> array_gear_ratio = {0.1f, 0.125f, 0.15f, 0.175f, 0.2f, 0.225f, 0.25f};
  // Replaced at creation by a copy of ReglajesCoche::array_reglajes_rally.
  std::vector<float> array_velocidad_maxima_marchas;
  ScriptRef<Wheel> wheel_collider_delantero_derecho;
  ScriptRef<Wheel> wheel_collider_delantero_izquierdo;
  ScriptRef<Wheel> wheel_collider_trasero_derecho;
  ScriptRef<Wheel> wheel_collider_trasero_izquierdo;
  // Front-right, front-left, rear-right, rear-left; built at creation.
  std::array<ScriptRef<Wheel>, 4> array_wheel_colliders{};
  CurvaDeFriccion curva_de_friccion{0.25f, 1.45f, 0.8f, 1.0f, 1.0f, 0.2f, 1.3f, 0.6f, 0.9f, 1.0f};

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
