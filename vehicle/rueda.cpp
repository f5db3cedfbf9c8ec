/*
 * Makes a wheel model follow its physics wheel and spins a second object with the car's speed.
 * Each physics tick casts a ray for the ground, places the model at once, eases its rotation
 * towards the steered one, then adds a step of spin; solo_giro leaves only the spin.
 */
#include "vehicle/rueda.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/game.h"
#include "platform/object.h"

namespace rc {

Vec3 Rueda::PosicionModelo(const Vec3& centro, const Vec3& arriba, const std::optional<RayHit>& hit, float suspension,
                           float radio) {
  // The contact point is under the tyre, so the centre sits one radius above it along the wheel's
  // up direction.
  if (hit) return hit->point + arriba * radio;
  return centro - arriba * suspension;  // in the air: fully extended
}

Quat Rueda::RotacionObjetivo(const Quat& rotacion_rueda, float steer_angle) {
  // Twice the steer angle: the models turn further than the physics wheels.
  return rotacion_rueda * YawToQuat(2.0f * steer_angle);
}

float Rueda::GiroPaso(float velocidad, float velocidad_giro, float rpm_rueda, float dt) {
  // At 10 m/s, with velocidad_giro 50 and a 0.02 s step, this is 10 degrees. Speed arrives as a
  // length without sign, so the direction comes from the wheel's rpm.
  const float grados = velocidad * velocidad_giro * dt;
  return rpm_rueda > 0.0f ? grados : -grados;
}

Quat Rueda::ColocarRueda(Object& modelo, Wheel& wheel, Vec3& centro, RayHit& hit) {
  // Its own ray on the default layers, cast by the physics wheel it follows.
  Quat giro;
  const std::optional<RayHit> suelo = wheel.CastDown(centro, giro);
  const Vec3 arriba = giro * Vec3(0.0f, 1.0f, 0.0f);
  // Cleared when the ray finds nothing, so an old contact does not linger in the air.
  hit = suelo ? *suelo : RayHit{};
  modelo.set_position(PosicionModelo(centro, arriba, suelo, wheel.suspension_distance, wheel.radius));
  return giro;
}

void Rueda::OnPhysicsTick() {
  Wheel* wheel = wheel_collider_rueda.get();
  const float dt = PhysicsStep();
  if (!solo_giro && wheel != nullptr) {
    Object& modelo = object();
    const Quat giro = ColocarRueda(modelo, *wheel, centro_collider_rueda, hit);
    const Quat objetivo = RotacionObjetivo(giro, wheel->steer_angle);
    modelo.set_rotation(Lerp(modelo.rotation(), objetivo, smooth * dt));
  }

  Object* giro = rueda_rotacion_x.get();
  if (giro == nullptr) return;
  const RigidBody* cuerpo = rigidbody_car.get();
  const float velocidad = cuerpo != nullptr ? glm::length(cuerpo->velocity()) : 0.0f;
  const float rpm_rueda = wheel != nullptr ? wheel->rpm() : 0.0f;
  const float grados = GiroPaso(velocidad, velocidad_giro, rpm_rueda, dt);
  // Multiplying on the right turns the object about its own X axis, whatever its current
  // orientation.
  giro->set_local_rotation(giro->local_rotation() * glm::angleAxis(grados * kDegToRad, Vec3(1.0f, 0.0f, 0.0f)));
}

}  // namespace rc
