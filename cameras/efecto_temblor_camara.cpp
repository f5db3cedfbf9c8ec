/*
 * Shakes a camera point with a sine wave on its local height while the car is above a threshold
 * speed. The first frame stores the rest height, and each offset is measured from it, so the shake
 * never accumulates.
 */
#include "cameras/efecto_temblor_camara.h"

#include <cmath>

#include "platform/game.h"
#include "vehicle/control_coche_player.h"

namespace rc {

void EfectoTemblorCamara::OnFirstFrame() {
  if (const Object* coche = FindByTag("Player").get()) {
    script_control_coche_player = coche->GetScript<ControlCochePlayer>();
  }
  if (const Object* punto = punto_objetivo_camara.get()) posicion_inicial = punto->local_position();
}

void EfectoTemblorCamara::OnFrame() {
  speed = kFrecuencia;
  tiempo_cambio_rango += FrameDuration();
  // The limit starts at 0, so the first frame with a positive duration already draws an amplitude.
  if (tiempo_cambio_rango > tiempo_limite) {
    tiempo_limite = RandomRange(kCambioMinimo, kCambioMaximo);
    tiempo_cambio_rango = 0.0f;
    rango = RandomRange(kRangoMinimo, kRangoMaximo);
  }
  const ControlCochePlayer* control = script_control_coche_player.get();
  Object* punto = punto_objetivo_camara.get();
  if (control == nullptr || punto == nullptr) return;
  if (control->GetVelocidadRigidbody() <= kVelocidadMinima) return;
  Vec3 p = punto->local_position();
  // With a rest height of 1.2 and an amplitude of 0.01, the point moves between 1.19 and 1.21.
  p.y = posicion_inicial.y + std::sin(TimeSinceStart() * speed) * rango;
  punto->set_local_position(p);
}

}  // namespace rc
