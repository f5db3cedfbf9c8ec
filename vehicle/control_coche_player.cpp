/*
 * Turns touches or tilt into drive and steering for the player's car. Each frame one control mode
 * fills input_motor (1 drives, 0 coasts, negative brakes) and, through GiroGradual, input_giro
 * between -1 and 1; the gear is chosen after that. The physics tick reads those stored values and
 * writes drag, steering angles and motor torque, and it measures the speed on which the frame side
 * bases the gear and the steering limit. The pressed flags last for one frame only. Without
 * script_parametros_coche there is no gear change, steering or torque.
 */
#include "vehicle/control_coche_player.h"

#include <cmath>
#include <cstdlib>

#include "platform/game.h"
#include "platform/object.h"
#include "state/director_carrera.h"
#include "state/permiso_salida.h"
#include "state/variables_globales.h"
#include "vehicle/avisos_coche.h"
#include "vehicle/par_motor.h"
#include "vehicle/parametros_coche.h"

namespace rc {

namespace {

bool Toca(const ScriptRef<ScreenImage>& zona, Vec2 punto) {
  const ScreenImage* imagen = zona.get();
  return imagen != nullptr && imagen->HitTest(punto);
}

// A zone already set is kept. One that is not found stays empty, and Toca then answers false for
// it, so a layout without that zone never triggers it.
void BuscarZona(ScriptRef<ScreenImage>& zona, const char* nombre) {
  if (zona) return;
  if (Object* o = Find(nombre).get()) zona = o->GetScript<ScreenImage>();
}

void SoltarFreno(const ScriptRef<Wheel>& rueda) {
  if (Wheel* w = rueda.get()) w->brake_torque = 0.0f;
}

}  // namespace

void ControlCochePlayer::OnCreate() { BuscarReferencias(); }

// Only what is still missing, so the editor's choices stand.
void ControlCochePlayer::BuscarReferencias() {
  if (!rigidbody_car) rigidbody_car = object().GetScript<RigidBody>();
  BuscarZona(boton_acelerador, kZonaAcelerador);
  BuscarZona(boton_frenar, kZonaFrenar);
  BuscarZona(boton_derecha, kZonaDerecha);
  BuscarZona(boton_izquierda, kZonaIzquierda);
  BuscarZona(boton_mitad_inferior, kZonaMitadInferior);
  BuscarZona(boton_mitad_izquierda, kZonaMitadIzquierda);
  BuscarZona(boton_mitad_derecha, kZonaMitadDerecha);
  BuscarZona(boton_mitad_izquierda_volante, kZonaMitadIzquierdaVolante);
  BuscarZona(boton_mitad_derecha_volante, kZonaMitadDerechaVolante);
  if (Object* gamelogic = Find("GameLogic").get()) {
    if (!script_gestionar_salida) script_gestionar_salida = gamelogic->GetScript<PermisoSalida>();
    if (!script_gamelogic) script_gamelogic = gamelogic->GetScript<DirectorCarrera>();
  }
  if (!script_efectos_coche) script_efectos_coche = object().GetScript<FuegoEscapeCoche>();
  if (!script_parametros_coche) script_parametros_coche = object().GetScript<ParametrosCoche>();
}

void ControlCochePlayer::OnFirstFrame() {
  // Scripts added to the car after this one outside a build are only there now.
  BuscarReferencias();
  // The wheels are copied from the settings script once, here; a wheel it swaps later would not be
  // noticed.
  if (const ParametrosCoche* p = script_parametros_coche.get()) {
    rueda_delantera_derecha = p->GetWheelColliderDelanteroDerecho();
    rueda_delantera_izquierda = p->GetWheelColliderDelanteroIzquierdo();
    rueda_trasera_derecha = p->GetWheelColliderTraseroDerecho();
    rueda_trasera_izquierda = p->GetWheelColliderTraseroIzquierdo();
  }
}

// Turning the car off ends the pending straightening sequences; without them
// the counter-steer would outlast the release.
void ControlCochePlayer::OnDisable() { giro_actual = 0.0f; }

void ControlCochePlayer::OnFrame() {
  switch (VariablesGlobales::control_seleccionado) {
    case 0:
      ControlBotonesTouch(0);
      break;
    case 1:
      ControlBotonesTouch(1);
      break;
    case 2:
      ControlAcelerometroTouch();
      break;
    case 3:
      ControlVolanteJoystickTouch();
      break;
    default:
      break;  // not a mode: the inputs keep their last values
  }
  // Works on the speed measured by the last physics tick, not on a fresh one.
  CambioDeMarchas();
}

void ControlCochePlayer::Acelerar() {
  input_motor = 1;
  boton_acelerador_pulsado = true;
}

void ControlCochePlayer::Frenar() {
  const ParametrosCoche* p = script_parametros_coche.get();
  // With no settings the strength is 0: the press still counts as braking, but the motor input
  // becomes 0.
  const float frenos = p != nullptr ? p->GetInputFrenos() : 0.0f;
  input_motor = static_cast<std::int32_t>(-frenos);  // toward zero: 2.7 brakes with -2, 0.9 not at all
  boton_freno_pulsado = true;
}

// Mode 0 drives only while the accelerator is held; mode 1 drives by itself unless the lower half
// is touched. Each touch counts for the first zone it hits, and a later touch can override the
// motor input of an earlier one.
void ControlCochePlayer::ControlBotonesTouch(int seleccion) {
  for (const Touch& t : Touches()) {
    const Vec2 p = t.position;
    if (Toca(boton_acelerador, p)) {
      Acelerar();
    } else if (seleccion == 0 && Toca(boton_frenar, p)) {
      Frenar();
    } else if (seleccion == 1 && Toca(boton_mitad_inferior, p)) {
      Frenar();
    } else if (Toca(boton_izquierda, p)) {
      boton_izquierda_pulsado = true;
      // Last direction is 1 for left and -1 for right, and it survives a release. Going from right
      // to left makes this true for one frame, which zeroes the input below; the next frame sees
      // the same direction and ramps normally. Two touches holding both sides keep it true, so the
      // steering stays at zero.
      cambio_direccion = direccion_actual == -1;
      direccion_actual = 1;
    } else if (Toca(boton_derecha, p)) {
      boton_derecha_pulsado = true;
      cambio_direccion = direccion_actual == 1;
      direccion_actual = -1;
    }
  }
  GiroGradual();
  if (cambio_direccion) input_giro = 0.0f;  // a reversal ramps up again from zero
  if (!boton_derecha_pulsado && !boton_izquierda_pulsado) input_giro = 0.0f;
  if (seleccion == 1) {
    if (!boton_freno_pulsado) input_motor = 1;
  } else if (!boton_acelerador_pulsado && !boton_freno_pulsado) {
    input_motor = 0;
  }
  // Cleared last, because GiroGradual and the release tests above still need this frame's presses.
  boton_derecha_pulsado = boton_izquierda_pulsado = boton_acelerador_pulsado = boton_freno_pulsado = false;
}

void ControlCochePlayer::ControlAcelerometroTouch() {
  GiroGradual();
  for (const Touch& t : Touches()) {
    if (Toca(boton_mitad_derecha, t.position)) {
      Acelerar();
    } else if (Toca(boton_mitad_izquierda, t.position)) {
      Frenar();
    }
  }
  if (!boton_acelerador_pulsado && !boton_freno_pulsado) input_motor = 0;
  boton_acelerador_pulsado = boton_freno_pulsado = false;
}

void ControlCochePlayer::ControlVolanteJoystickTouch() {
  // Read every tick, so a new layout takes effect at once.
  if (const ScreenImage* mitad = boton_mitad_izquierda_volante.get()) {
    // The centre is the right edge of the left half, and both distances grow outward from it. With
    // x 100 and width 200 the centre is 300, so a touch at 250 is 50 to the left, a fraction of
    // 0.25.
    centro_volante = mitad->rect.x + mitad->rect.width;
    ancho_mitad_volante = mitad->rect.width;
  }
  for (const Touch& t : Touches()) {
    const Vec2 p = t.position;
    if (Toca(boton_mitad_derecha_volante, p)) {
      distancia_touch_al_centro_volante = p.x - centro_volante;
      boton_derecha_pulsado = true;
    } else if (Toca(boton_mitad_izquierda_volante, p)) {
      distancia_touch_al_centro_volante = centro_volante - p.x;
      boton_izquierda_pulsado = true;
    } else if (Toca(boton_acelerador, p)) {
      Acelerar();
    } else if (Toca(boton_frenar, p)) {
      Frenar();
    }
  }
  GiroGradual();
  if (!boton_derecha_pulsado && !boton_izquierda_pulsado) input_giro = 0.0f;
  if (!boton_acelerador_pulsado && !boton_freno_pulsado) input_motor = 0;
  boton_derecha_pulsado = boton_izquierda_pulsado = boton_acelerador_pulsado = boton_freno_pulsado = false;
}

// Buttons ramp the input over time, while tilt and wheel set it directly with the sensitivity as a
// gain. At sensitivity 2 and 0.02 s frames a button adds 0.04 per frame, reaching full input in 25
// frames. The wheel and button modes need their pressed flags set before this call; tilt does not.
void ControlCochePlayer::GiroGradual() {
  const ParametrosCoche* p = script_parametros_coche.get();
  if (p == nullptr) return;
  const float m = CalcularInputGiroMaximo();
  const float s = p->GetSensibilidadControles();
  const float dt = FrameDuration();
  switch (VariablesGlobales::control_seleccionado) {
    case 0:
    case 1:
      if (boton_derecha_pulsado) {
        input_giro += s * dt;
        input_giro_maximo = m;
      } else if (boton_izquierda_pulsado) {
        input_giro -= s * dt;
        input_giro_maximo = -m;
      } else {
        return;
      }
      break;
    case 2:
      input_giro = EntradaAcelerometro() * s;
      input_giro_maximo = m;
      break;
    case 3: {
      if (!boton_derecha_pulsado && !boton_izquierda_pulsado) return;
      // A zero-width wheel (no layout yet) must not turn into an endless angle.
      const float fraccion = ancho_mitad_volante > 0.0f ? distancia_touch_al_centro_volante / ancho_mitad_volante : 0.0f;
      input_giro = (boton_derecha_pulsado ? fraccion : -fraccion) * s;
      input_giro_maximo = -m;
      break;
    }
    default:
      return;
  }
  // Only the size of input_giro_maximo matters, so the signs given above do not affect the result.
  // A held turn is also trimmed here as the car gains speed.
  const float limite = std::fabs(input_giro_maximo);
  input_giro = Clamp(input_giro, -limite, limite);
}

float ControlCochePlayer::CalcularInputGiroMaximo() const {
  const ParametrosCoche* p = script_parametros_coche.get();
  const float r = p != nullptr ? static_cast<float>(p->GetVelocidadComienzoReduccionGiro()) : 0.0f;
  // With a reduction speed of 12 m/s, 20 m/s gives 10/8, capped to 1, while 32 m/s gives 10/20 =
  // 0.5. The inner lower bound keeps the divisor positive at or below the reduction speed, where
  // the full input stays available.
  return Clamp(10.0f / Clamp(velocidad_rigidbody - r, 0.1f, 300.0f), 0.1f, 1.0f);
}

float ControlCochePlayer::EntradaAcelerometro() const {
  const float x = Acceleration().x;
  // A reading of 0.1 gives 0.02 and one of -0.5 gives -0.5, before the sensitivity is applied.
  return 2.0f * x * std::fabs(x);  // signed square law: gentle near level
}

void ControlCochePlayer::CambioDeMarchas() {
  velocidad_rigidbody_km_h = velocidad_rigidbody * 3.6f;
  const ParametrosCoche* p = script_parametros_coche.get();
  if (p == nullptr) return;
  // The search restarts from gear 0 every frame and stops at the first limit above the speed, so
  // several gears can be skipped at once with a single flame. Shifting down fires it too. Gear 6
  // is the top and its limit is not asked for.
  std::int32_t marcha = 0;
  while (marcha < 6 && velocidad_rigidbody_km_h >= p->GetVelocidadMaximaMarcha(marcha)) ++marcha;
  if (marcha != marcha_actual) {
    if (FuegoEscapeCoche* efectos = script_efectos_coche.get()) efectos->FuegoEscape();
    marcha_actual = marcha;
  }
}

bool ControlCochePlayer::SalidaPermitida() const {
  const PermisoSalida* salida = script_gestionar_salida.get();
  // A missing start script means no permission, so the car gets no torque; a missing director, in
  // FinalCarrera, merely means the race is not over.
  return salida != nullptr && salida->GetSalidaPermitida();
}

bool ControlCochePlayer::FinalCarrera() const {
  const DirectorCarrera* gl = script_gamelogic.get();
  return gl != nullptr && gl->GetFinalCarrera();
}

void ControlCochePlayer::OnPhysicsTick() {
  RigidBody* cuerpo = rigidbody_car.get();
  // Measured before the settings check, so the speed stays current even without settings.
  if (cuerpo != nullptr) velocidad_rigidbody = glm::length(cuerpo->velocity());
  const ParametrosCoche* p = script_parametros_coche.get();
  if (p == nullptr) return;

  if (cuerpo != nullptr) {
    float drag = velocidad_rigidbody / p->GetDivisorDrag();
    if (drag < kDragMinimo) drag = kDragMinimo;
    if (FinalCarrera()) drag = kDragFinalCarrera;  // the race is over: the car rolls to a stop
    cuerpo->drag = drag;
  }

  Wheel* delantera_izquierda = rueda_delantera_izquierda.get();
  Wheel* delantera_derecha = rueda_delantera_derecha.get();
  if (delantera_izquierda != nullptr) {
    // Steering works before the start as well, since the permission test comes later. An angle of
    // 32 degrees at input 0.5 gives 16; the right wheel copies the left.
    delantera_izquierda->steer_angle = static_cast<float>(p->GetAnguloGiro()) * input_giro;
    if (delantera_derecha != nullptr) delantera_derecha->steer_angle = delantera_izquierda->steer_angle;
  }

  // While steering, the assist remembers the wheel angle; on release it counter-steers against it.
  // It must follow the steering step, whose zero angle it replaces.
  if (p->GetAyudaDireccion() && VariablesGlobales::control_seleccionado != 2) {
    if (input_giro != 0.0f) {
      if (delantera_izquierda != nullptr) giro_actual = delantera_izquierda->steer_angle;
    } else {
      EnderezarVehiculo(giro_actual);
      // One sequence starts on every tick without input. One still pending when steering resumes
      // may clear giro_actual, but the next steered tick stores the angle again.
      StartSequence(DetenerEnderezarVehiculo());
    }
  }

  if (!SalidaPermitida()) return;  // before the start the wheels keep the torque they had

  empuje = EmpujeMarcha(p->GetEngineTorque(), p->GetGearRatio(marcha_actual), static_cast<float>(input_motor));
  // A front wheel already turning backwards while the brake is held means the car is reversing, so
  // a fixed torque replaces the one worked out from the gear.
  if (delantera_derecha != nullptr && delantera_derecha->rpm() < 0.0f && input_motor < 0) empuje = kEmpujeMarchaAtras;

  PonerParMotor({.delantera_izquierda = rueda_delantera_izquierda,
                 .delantera_derecha = rueda_delantera_derecha,
                 .trasera_izquierda = rueda_trasera_izquierda,
                 .trasera_derecha = rueda_trasera_derecha},
                p->GetTipoTraccion(), empuje);
  // Braking is the negative motor torque; the brakes themselves stay off.
  SoltarFreno(rueda_trasera_izquierda);
  SoltarFreno(rueda_trasera_derecha);
}

void ControlCochePlayer::EnderezarVehiculo(float g) {
  const ParametrosCoche* p = script_parametros_coche.get();
  Wheel* delantera_izquierda = rueda_delantera_izquierda.get();
  if (p == nullptr || delantera_izquierda == nullptr) return;
  // A last angle of 24 degrees with a divisor of 3 turns the wheels to -8. Once giro_actual is 0
  // they stand straight.
  delantera_izquierda->steer_angle = -g / p->GetDivisorEnderezarDireccion();
  if (Wheel* delantera_derecha = rueda_delantera_derecha.get()) delantera_derecha->steer_angle = delantera_izquierda->steer_angle;
}

Sequence ControlCochePlayer::DetenerEnderezarVehiculo() {
  co_await Wait(kTiempoEnderezar);
  // This ends the counter-steer: the next tick without input works from zero.
  giro_actual = 0.0f;
}

}  // namespace rc
