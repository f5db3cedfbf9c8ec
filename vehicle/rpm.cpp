/*
 * Turns speed, gear ratio and throttle into engine revolutions once per frame. OnFrame gathers the
 * readings, with zeros for missing scripts, and ActualizarRpm works from them and the previous
 * rpm, the start permission deciding between free revving and speed.
 */
#include "vehicle/rpm.h"

#include <cmath>

#include "platform/game.h"
#include "platform/math.h"
#include "platform/object.h"
#include "state/permiso_salida.h"
#include "vehicle/avisos_coche.h"
#include "vehicle/control_coche_player.h"
#include "vehicle/parametros_coche.h"

namespace rc {

void RPM::OnCreate() {
  // References already set are kept; only empty ones are looked up.
  if (!script_parametros_coche) script_parametros_coche = object().GetScript<ParametrosCoche>();
  if (!script_control_coche_player) script_control_coche_player = object().GetScript<ControlCochePlayer>();
  if (!script_efectos_coche) script_efectos_coche = object().GetScript<FuegoEscapeCoche>();
  if (!script_gestionar_salida) {
    if (const Object* gamelogic = Find("GameLogic").get()) script_gestionar_salida = gamelogic->GetScript<PermisoSalida>();
  }
}

void RPM::OnFrame() {
  const ControlCochePlayer* control = script_control_coche_player.get();
  const ParametrosCoche* parametros = script_parametros_coche.get();
  const PermisoSalida* salida = script_gestionar_salida.get();
  const float v = control != nullptr ? control->GetVelocidadRigidbody() : 0.0f;
  const float ratio = control != nullptr && parametros != nullptr ? parametros->GetGearRatio(control->GetMarchaActual()) : 0.0f;
  const float input_motor = control != nullptr ? control->GetInputMotor() : 0.0f;
  // Without a permission script the car counts as still waiting for the start.
  ActualizarRpm(v, ratio, input_motor, salida != nullptr && salida->GetSalidaPermitida(), FrameDuration());
}

void RPM::ActualizarRpm(float v, float ratio, float input_motor, bool salida_permitida, float dt) {
  if (rpm_modo_0) {
    if (salida_permitida) {
      // At 20 m/s with a ratio of 2 the target is 2000 * 2 + 1000 = 5000.
      rpm = Lerp(rpm, std::fabs(v * 100.0f) * ratio + kRpmMinimo, smooth_rpm);
    } else if (input_motor <= 0.0f) {
      rpm = Lerp(rpm, kRpmMinimo, kCaidaEnVacio);  // per frame, whatever its length
    } else {
      // From idle, 7000 more revolutions at this rate take 0.35 s to reach the maximum.
      rpm += dt * kRpmPorSegundoEnVacio;
    }
    // Also lifts the initial 0 to idle on the first frame.
    rpm = Clamp(rpm, kRpmMinimo, kRpmMaximo);
  } else if (rpm_modo_1) {
    // No idle offset or limits here: a standing car reads 0.
    rpm = std::fabs(v * 80.0f) * ratio;
  }
}

}  // namespace rc
