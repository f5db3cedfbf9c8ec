#pragma once
// The visible wheel of a racing car: sits where the physics wheel touches
// the ground, turns with the steering and spins with the car's speed.
#include <optional>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/script.h"

namespace rc {

class Rueda : public Script {
 public:
  ScriptRef<Wheel> wheel_collider_rueda;  // editor
  Vec3 centro_collider_rueda{0.0f};       // the physics wheel's centre this tick, world
  ObjectRef rueda_rotacion_x;             // editor: the part that spins about its x axis
  RayHit hit;
  float smooth = 10.0f;  // rotation smoothing, per second
  bool solo_giro = false;  // editor: spin only
  ScriptRef<RigidBody> rigidbody_car;  // editor
  float velocidad_giro = 160.0f;       // editor: degrees per metre travelled

  void OnPhysicsTick() override;

  // Where the model sits: on the ground above the hit, or hanging at full
  // travel below the centre when the wheel is in the air.
  static Vec3 PosicionModelo(const Vec3& centro, const Vec3& arriba, const std::optional<RayHit>& hit,
                             float suspension, float radio);
  // The wheel object's rotation turned by twice the steer angle about its up.
  static Quat RotacionObjetivo(const Quat& rotacion_rueda, float steer_angle);
  // Degrees about x for one step: forward while the wheel turns forward.
  static float GiroPaso(float velocidad, float velocidad_giro, float rpm_rueda, float dt);

  // The placement, shared with the show cars: casts and places `modelo`;
  // gives the wheel object's world rotation.
  static Quat ColocarRueda(Object& modelo, Wheel& wheel, Vec3& centro, RayHit& hit);
};

}  // namespace rc
