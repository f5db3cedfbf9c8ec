#pragma once
// Engine revolutions for the tachometer and the engine pitch: free revving
// on the start line, then revolutions from speed and gear.
#include "platform/handle.h"
#include "platform/script.h"

namespace rc {

class ParametrosCoche;
class ControlCochePlayer;
class PermisoSalida;
class FuegoEscapeCoche;

class RPM : public Script {
 public:
  static constexpr float kRpmMinimo = 1000.0f;
  static constexpr float kRpmMaximo = 8000.0f;
  static constexpr float kRpmPorSegundoEnVacio = 20000.0f;  // throttle held before the start
  static constexpr float kCaidaEnVacio = 0.1f;              // share of the gap to idle, per frame

  float smooth_rpm = 10.0f;  // clamped to [0, 1] when used
  ScriptRef<ParametrosCoche> script_parametros_coche;
  ScriptRef<ControlCochePlayer> script_control_coche_player;
  ScriptRef<PermisoSalida> script_gestionar_salida;
  ScriptRef<FuegoEscapeCoche> script_efectos_coche;  // looked up with the others
  float rpm = 0.0f;
  bool rpm_modo_0 = true;   // editor: start-line aware, clamped (takes precedence)
  bool rpm_modo_1 = false;  // editor: plain speed times ratio

  float GetRpm() const { return rpm; }

  void OnCreate() override;
  void OnFrame() override;

  // One frame from these readings: v in m/s, the current gear's ratio, the
  // throttle, the start permission and the frame duration.
  void ActualizarRpm(float v, float ratio, float input_motor, bool salida_permitida, float dt);
};

}  // namespace rc
