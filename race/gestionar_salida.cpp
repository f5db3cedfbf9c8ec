/*
 * Runs the start lights from absolute game times fixed in the first frame: one light a second from
 * 2 s to 6 s, then permission to start at 7 s with the lights off again. GameLogic polls that
 * permission to start the race clock.
 */
#include "race/gestionar_salida.h"

#include "platform/game.h"

namespace rc {

// The entries point at this object's own fields, so writing through them changes the script
// itself.
std::array<GestionarSalida::Semaforo, GestionarSalida::kNumeroSemaforos> GestionarSalida::Semaforos() {
  return {{
      {&semaforo_1, &tiempo_semaforo_1, &semaforo_1_desactivado},
      {&semaforo_2, &tiempo_semaforo_2, &semaforo_2_desactivado},
      {&semaforo_3, &tiempo_semaforo_3, &semaforo_3_desactivado},
      {&semaforo_4, &tiempo_semaforo_4, &semaforo_4_desactivado},
      {&semaforo_5, &tiempo_semaforo_5, &semaforo_5_desactivado},
  }};
}

void GestionarSalida::DesactivarSemaforos() {
  for (const Semaforo& s : Semaforos()) {
    // A light missing from the scene must not hold the start back.
    if (Object* o = s.imagen->object().get()) o->SetActive(false);
  }
}

void GestionarSalida::OnCreate() { DesactivarSemaforos(); }

void GestionarSalida::OnFirstFrame() {
  salida_permitida = false;
  tiempo_semaforo_1 = TimeSinceStart() + 2.0f;
  tiempo_semaforo_2 = TimeSinceStart() + 3.0f;
  tiempo_semaforo_3 = TimeSinceStart() + 4.0f;
  tiempo_semaforo_4 = TimeSinceStart() + 5.0f;
  tiempo_semaforo_5 = TimeSinceStart() + 6.0f;
  tiempo_salida = TimeSinceStart() + 7.0f;
}

void GestionarSalida::OnFrame() {
  if (salida_permitida) return;
  const float ahora = TimeSinceStart();
  // Each light is checked on its own, so a long frame can switch on several.
  for (const Semaforo& s : Semaforos()) {
    if (ahora > *s.tiempo && !*s.encendido) {
      if (Object* o = s.imagen->object().get()) o->SetActive(true);
      *s.encendido = true;
    }
  }
  // Checked after the loop, so one long frame past 7 s can light the fifth lamp and release the
  // cars together.
  if (ahora > tiempo_salida && semaforo_5_desactivado) {
    salida_permitida = true;
    DesactivarSemaforos();
  }
}

}  // namespace rc
