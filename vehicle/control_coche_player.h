#pragma once
// The player's driving: touches and tilt become a throttle, a steering input
// and a gear; the physics tick turns them into torque, steer angle and drag.
#include <cstdint>

#include "platform/handle.h"
#include "platform/physics.h"
#include "platform/screen_image.h"
#include "platform/script.h"
#include "platform/sequence.h"

namespace rc {

class PermisoSalida;
class DirectorCarrera;
class FuegoEscapeCoche;
class ParametrosCoche;

class ControlCochePlayer : public Script {
 public:
  // Names of the touch zones laid out by the on-screen controls.
  static constexpr const char* kZonaAcelerador = "ControlACELERADOR";
  static constexpr const char* kZonaFrenar = "ControlFRENAR";
  static constexpr const char* kZonaDerecha = "ControlDERECHA";
  static constexpr const char* kZonaIzquierda = "ControlIZQUIERDA";
  static constexpr const char* kZonaMitadInferior = "ControlMITAD_INFERIOR";
  static constexpr const char* kZonaMitadIzquierda = "ControlMITAD_IZQUIERDA";
  static constexpr const char* kZonaMitadDerecha = "ControlMITAD_DERECHA";
  static constexpr const char* kZonaMitadIzquierdaVolante = "ControlMITAD_IZQUIERDA_VOLANTE";
  static constexpr const char* kZonaMitadDerechaVolante = "ControlMITAD_DERECHA_VOLANTE";

  static constexpr float kEmpujeMarchaAtras = -1000.0f;  // rolling back with the brake held
  static constexpr float kDragMinimo = 0.2f;
  static constexpr float kDragFinalCarrera = 2.0f;
  static constexpr float kTiempoEnderezar = 0.15f;  // seconds of assist counter-steer

  ScriptRef<Wheel> rueda_delantera_izquierda, rueda_delantera_derecha, rueda_trasera_izquierda,
      rueda_trasera_derecha;
  float empuje = 0.0f;
  std::int32_t marcha_actual = 0;          // 0..6
  float velocidad_rigidbody = 0.0f;        // m/s
  float velocidad_rigidbody_km_h = 0.0f;
  ScriptRef<RigidBody> rigidbody_car;
  std::int32_t input_motor = 0;            // 1, 0 or the negated brake strength, truncated
  float input_giro = 0.0f;                 // negative left, positive right
  float input_giro_maximo = 0.0f;          // signed; its magnitude bounds input_giro
  float giro_actual = 0.0f;                // degrees, basis of the assist's counter-steer
  ScriptRef<ScreenImage> boton_acelerador, boton_frenar, boton_derecha, boton_izquierda,
      boton_mitad_izquierda_volante, boton_mitad_derecha_volante, boton_mitad_izquierda, boton_mitad_derecha,
      boton_mitad_inferior;
  bool boton_derecha_pulsado = false, boton_izquierda_pulsado = false, boton_acelerador_pulsado = false,
       boton_freno_pulsado = false;
  std::int32_t direccion_actual = 0;  // +1 after a left press, -1 after a right press
  bool cambio_direccion = false;
  float centro_volante = 0.0f;        // pixels
  float ancho_mitad_volante = 0.0f;
  float distancia_touch_al_centro_volante = 0.0f;
  ScriptRef<PermisoSalida> script_gestionar_salida;
  ScriptRef<DirectorCarrera> script_gamelogic;
  ScriptRef<FuegoEscapeCoche> script_efectos_coche;
  ScriptRef<ParametrosCoche> script_parametros_coche;

  int GetMarchaActual() const { return marcha_actual; }
  float GetInputMotor() const { return static_cast<float>(input_motor); }
  float GetVelocidadRigidbody() const { return velocidad_rigidbody; }

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnPhysicsTick() override;

  // Input routines of the control modes (0/1 buttons, 2 tilt, 3 wheel).
  void ControlBotonesTouch(int seleccion);
  void ControlAcelerometroTouch();
  void ControlVolanteJoystickTouch();
  void GiroGradual();
  float CalcularInputGiroMaximo() const;
  float EntradaAcelerometro() const;
  void CambioDeMarchas();
  void EnderezarVehiculo(float g);
  Sequence DetenerEnderezarVehiculo();

 private:
  void BuscarReferencias();
  void Acelerar();
  void Frenar();
  bool SalidaPermitida() const;
  bool FinalCarrera() const;
};

}  // namespace rc
