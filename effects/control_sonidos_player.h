#pragma once
// The player car's five sounds: the engine (clip by car, pitch from the
// revolutions, revving on the start line), idle, gravel and skid loops
// switched by muting, and the impact one-shot.
#include <array>
#include <string_view>

#include "platform/audio.h"
#include "platform/handle.h"
#include "platform/script.h"
#include "platform/sequence.h"
#include "vehicle/avisos_coche.h"

namespace rc {

class RPM;
class PermisoSalida;

class ControlSonidosPlayer : public Script, public SonidoImpactoCoche {
 public:
  // Names of the sound objects.
  static constexpr std::string_view kObjetoMotor = "Sonido_Motor";
  static constexpr std::string_view kObjetoMotorRalenti = "Sonido_Motor_Ralenti";
  static constexpr std::string_view kObjetoGravilla = "Sonido_Gravilla";
  static constexpr std::string_view kObjetoDerrape = "Sonido_Frenada";
  static constexpr std::string_view kObjetoImpacto = "Sonido_Impacto";
  static constexpr float kVolumenGravilla = 0.1f;
  static constexpr float kVolumenDerrape = 0.6f;
  static constexpr float kVolumenImpacto = 0.5f;
  static constexpr float kPitchImpacto = 0.5f;
  static constexpr float kPosicionRevolucion = 5.0f;  // seconds into the engine clip
  static constexpr float kRpmRevolucion = 2000.0f;    // above this the start-line rev kicks in
  static constexpr float kEsperaRevolucionMin = 0.3f;
  static constexpr float kEsperaRevolucionMax = 0.5f;
  static constexpr float kRetrasoMotor = 1.0f;  // seconds after activation

  ScriptRef<SoundSource> sonido_motor, sonido_motor_ralenti, sonido_gravilla, sonido_derrape, sonido_impacto;
  float min_pitch = 0.0f;
  float max_pitch = 1.5f;
  float divisor_pitch = 6000.0f;  // pitch = revolutions / this
  ScriptRef<RPM> script_rpm;      // editor; the sibling is taken when left empty
  float volumen = 1.0f;           // engine volume from the first frame
  ScriptRef<PermisoSalida> script_gestionar_salida;
  float tiempo = 0.0f;  // game time of the next start-line rev

  // Engine clip of a car index; "" for an index outside the fourteen cars.
  static std::string_view ClipMotor(int coche);
  // Engine pitch for some revolutions, with this script's limits.
  float PitchMotor(float revoluciones) const;

  void SetMuteSonidoGravilla(bool b);
  void SetMuteSonidoDerrape(bool b);
  void EfectoSonidoImpacto() override;
  void ActivarEfectos(bool b);
  Sequence ActivarAudioMotor(float t);

  void OnCreate() override;
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  // One frame of start-line revving and pitch, from these readings.
  void ActualizarMotor(float revoluciones, bool salida_permitida, float ahora);

 private:
  std::array<ScriptRef<SoundSource>*, 5> Sonidos();
  ScriptRef<SoundSource> BuscarSonido(std::string_view nombre) const;
};

}  // namespace rc
