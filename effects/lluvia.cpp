/*
 * Takes the player's speed in the physics tick and uses it each frame either to hide the rain or
 * to show it and move this object to the car.
 */
#include "effects/lluvia.h"

#include "platform/object.h"
#include "platform/physics.h"
#include "platform/runtime.h"

namespace rc {

void Lluvia::OnEnable() { player = runtime().FindByTag("Player"); }

void Lluvia::OnPhysicsTick() {
  const Object* p = player.get();
  if (p == nullptr) return;
  if (ScriptRef<RigidBody> body = p->GetScript<RigidBody>()) velocidad_rigidbody = glm::length(body->velocity());
}

void Lluvia::OnFrame() {
  const Object* p = player.get();
  if (p == nullptr) return;
  Object* particulas = particulas_lluvia.get();
  if (velocidad_rigidbody > kVelocidadMaxima) {
    if (particulas != nullptr) particulas->SetActive(false);
    // Leaves before the move, so the object stays behind until the speed is back at 20 m/s or
    // less.
    return;
  }
  if (particulas != nullptr) particulas->SetActive(true);
  object().set_position(p->position());
}

}  // namespace rc
