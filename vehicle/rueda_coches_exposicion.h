#pragma once
// A show car's wheel: placed on the ground like a racing wheel, without
// steering or spin.
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/script.h"

namespace rc {

class RuedaCochesExposicion : public Script {
 public:
  ScriptRef<Wheel> wheel_collider_rueda;  // editor
  Vec3 centro_collider_rueda{0.0f};
  RayHit hit;

  void OnPhysicsTick() override;
};

}  // namespace rc
