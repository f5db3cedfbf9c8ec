#pragma once
// Rain that keeps to the player: the rain object follows the car, and its
// particles are hidden while the car goes faster than 20 m/s (drops would
// only streak past), and shown again at the car once it slows down.
#include "platform/handle.h"
#include "platform/script.h"

namespace rc {

class Lluvia : public Script {
 public:
  static constexpr float kVelocidadMaxima = 20.0f;  // m/s

  ObjectRef player;              // tagged "Player", at the enable hook
  float velocidad_rigidbody = 0.0f;  // m/s, the last physics tick
  ObjectRef particulas_lluvia;   // editor: the rain particles

  void OnEnable() override;
  void OnPhysicsTick() override;
  void OnFrame() override;
};

}  // namespace rc
