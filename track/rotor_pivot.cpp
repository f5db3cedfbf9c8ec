/*
 * Turns both the offset from the pivot and the object's rotation by one small step per frame; 30
 * degrees per second over 0.02 s is 0.6 degrees.
 */
#include "track/rotor_pivot.h"

#include "platform/game.h"

namespace rc {

void RotorPivot::OnFrame() {
  const Object* centro = pivot.get();
  if (centro == nullptr) return;
  const Quat giro = glm::angleAxis(velocidad_rotacion * FrameDuration() * kDegToRad, Vec3(0.0f, 1.0f, 0.0f));
  Object& o = object();
  const Vec3 c = centro->position();
  o.SetPositionAndRotation(c + giro * (o.position() - c), giro * o.rotation());
}

}  // namespace rc
