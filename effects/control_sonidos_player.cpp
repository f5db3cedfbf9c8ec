/*
 * Looks up the car's five sound sources on creation and from then on steers them through pitch,
 * volume, mute and the active state of their objects. The gravel and skid loops are started once,
 * muted, so the surface code only has to flip a flag. The engine source gets its clip in OnCreate,
 * is started by a delayed sequence from OnEnable, and has its pitch set every frame from the
 * revolutions. A lookup may find nothing, so each source is checked before use and a missing one
 * is skipped.
 */
#include "effects/control_sonidos_player.h"

#include <cmath>

#include "platform/game.h"
#include "platform/math.h"
#include "platform/object.h"
#include "state/permiso_salida.h"
#include "state/variables_globales.h"
#include "vehicle/rpm.h"

namespace rc {

namespace {

// Indexed by the values in kFamiliaMotor, so those must stay within 0 to 4.
constexpr std::array<std::string_view, 5> kClipsMotor = {
    "MotorPlayer/SonidoRally_0", "MotorPlayer/SonidoRally_1", "MotorPlayer/SonidoRally_2",
    "MotorPlayer/SonidoRally_3", "MotorPlayer/SonidoRally_4",
};
// Engine family of each of the fourteen cars.
constexpr std::array<int, 14> kFamiliaMotor = {0, 1, 1, 2, 2, 4, 3, 1, 4, 2, 0, 3, 0, 0};

void PrepararBucle(SoundSource* s, float volumen) {
  if (s == nullptr) return;
  // Muted before Play, so the loop already runs unheard and unmuting is enough to bring it in.
  s->mute = true;
  s->rolloff = SoundSource::Rolloff::kLinear;
  s->volume = volumen;
  s->loop = true;
  s->Play();
}

}  // namespace

// Goes from car to family to clip: car 5 has family 4 and gets "MotorPlayer/SonidoRally_4". Cars
// -1 and 14 are out of range and give an empty view.
std::string_view ControlSonidosPlayer::ClipMotor(int coche) {
  if (coche < 0 || coche >= static_cast<int>(kFamiliaMotor.size())) return {};
  return kClipsMotor[static_cast<std::size_t>(kFamiliaMotor[static_cast<std::size_t>(coche)])];
}

// With the default limits 3000 revolutions give 0.5, and 12000 give 2.0, which is cut to 1.5. The
// sign is dropped, so -3000 also gives 0.5.
float ControlSonidosPlayer::PitchMotor(float revoluciones) const {
  return Clamp(std::fabs(revoluciones / divisor_pitch), min_pitch, max_pitch);
}

// Hands out pointers to the members themselves, so they are valid only as long as this script.
std::array<ScriptRef<SoundSource>*, 5> ControlSonidosPlayer::Sonidos() {
  return {&sonido_motor, &sonido_motor_ralenti, &sonido_gravilla, &sonido_derrape, &sonido_impacto};
}

// The car's own sound objects first, so a second car in the scene cannot
// take them; then any object of that name.
ScriptRef<SoundSource> ControlSonidosPlayer::BuscarSonido(std::string_view nombre) const {
  ObjectRef o = object().FindDescendant(nombre);
  if (!o) o = Find(nombre);
  if (const Object* objeto = o.get()) return objeto->GetScript<SoundSource>();
  return {};
}

void ControlSonidosPlayer::OnCreate() {
  sonido_motor = BuscarSonido(kObjetoMotor);
  sonido_motor_ralenti = BuscarSonido(kObjetoMotorRalenti);
  sonido_gravilla = BuscarSonido(kObjetoGravilla);
  sonido_derrape = BuscarSonido(kObjetoDerrape);
  sonido_impacto = BuscarSonido(kObjetoImpacto);

  PrepararBucle(sonido_gravilla.get(), kVolumenGravilla);
  PrepararBucle(sonido_derrape.get(), kVolumenDerrape);
  if (SoundSource* impacto = sonido_impacto.get()) {
    impacto->pitch = kPitchImpacto;
    impacto->volume = kVolumenImpacto;
    impacto->play_on_create = false;
  }

  if (const Object* gamelogic = Find("GameLogic").get()) script_gestionar_salida = gamelogic->GetScript<PermisoSalida>();
  if (!script_rpm) script_rpm = object().GetScript<RPM>();

  const std::string_view clip = ClipMotor(VariablesGlobales::coche_seleccionado);
  // With no clip for the car index, the source keeps the clip it already has.
  if (SoundSource* motor = sonido_motor.get(); motor != nullptr && !clip.empty()) motor->clip = std::string(clip);
}

void ControlSonidosPlayer::OnEnable() { StartSequence(ActivarAudioMotor(kRetrasoMotor)); }

Sequence ControlSonidosPlayer::ActivarAudioMotor(float t) {
  co_await Wait(t);
  // The source is looked up after the wait, not before, because it may be gone by then.
  if (SoundSource* motor = sonido_motor.get()) motor->Play();
}

void ControlSonidosPlayer::OnFirstFrame() {
  // Scripts added to the car after this one outside a build are only there now.
  if (!script_rpm) script_rpm = object().GetScript<RPM>();
  if (SoundSource* motor = sonido_motor.get()) {
    motor->volume = volumen;
    motor->set_time(kPosicionRevolucion);
  }
}

void ControlSonidosPlayer::OnFrame() {
  const RPM* rpm = script_rpm.get();
  const PermisoSalida* salida = script_gestionar_salida.get();
  // Without an RPM script the engine is driven as if at 0 revolutions; without the start script
  // the start counts as not yet permitted.
  ActualizarMotor(rpm != nullptr ? rpm->GetRpm() : 0.0f, salida != nullptr && salida->GetSalidaPermitida(),
                  TimeSinceStart());
}

void ControlSonidosPlayer::ActualizarMotor(float revoluciones, bool salida_permitida, float ahora) {
  SoundSource* motor = sonido_motor.get();
  if (motor == nullptr) return;
  // Throttle on the start line: the clip keeps jumping back to its revving part.
  if (!salida_permitida && ahora > tiempo && revoluciones > kRpmRevolucion) {
    motor->set_time(kPosicionRevolucion);
    // The random gap keeps the revs from sounding regular: a jump at 10.0 that draws 0.4 sets
    // tiempo to 10.4, and no other jump comes until the time is past that.
    tiempo = ahora + RandomRange(kEsperaRevolucionMin, kEsperaRevolucionMax);
  }
  motor->pitch = PitchMotor(revoluciones);
}

void ControlSonidosPlayer::SetMuteSonidoGravilla(bool b) {
  if (SoundSource* s = sonido_gravilla.get()) s->mute = b;
}

void ControlSonidosPlayer::SetMuteSonidoDerrape(bool b) {
  if (SoundSource* s = sonido_derrape.get()) s->mute = b;
}

void ControlSonidosPlayer::EfectoSonidoImpacto() {
  SoundSource* impacto = sonido_impacto.get();
  // ActivarEfectos(false) deactivates this object, so impacts stay silent while the effects are
  // off.
  if (impacto == nullptr || !impacto->object().active_in_hierarchy()) return;
  impacto->PlayOneShot(impacto->clip, 1.0f);
}

void ControlSonidosPlayer::ActivarEfectos(bool b) {
  for (ScriptRef<SoundSource>* s : Sonidos()) {
    if (SoundSource* fuente = s->get()) fuente->object().SetActive(b);
  }
  // Turning on also calls Play on the sources. Mute flags are left alone, so a loop that was muted
  // comes back muted.
  if (!b) return;
  for (ScriptRef<SoundSource>* s : Sonidos()) {
    if (SoundSource* fuente = s->get()) fuente->Play();
  }
}

}  // namespace rc
