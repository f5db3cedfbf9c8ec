#pragma once
// An alternative chase camera: a fixed height over the car and a fixed
// distance back along its own heading, turning toward the car's rotation the
// faster the further it lags behind.
#include "platform/handle.h"
#include "platform/physics.h"
#include "platform/script.h"

namespace rc {

class CamaraCarSmooth : public Script {
 public:
  ObjectRef target;  // the object tagged "Player"
  // Editor values.
  float distancia = 6.0f;          // metres back along the camera's forward
  float altura = 2.0f;             // metres above the car
  float smooth_rotacion = 0.005f;  // interpolation per degree of lag, per 1/100 s
  float velocidad_rigidbody_target = 0.0f;       // m/s
  float diferencia_angulos_camara_target = 0.0f;  // degrees
  float aux = 0.0f;                               // interpolation factor

  void OnFirstFrame() override;
  void OnPhysicsTick() override;
  void OnLateTick() override;

 private:
  ScriptRef<RigidBody> cuerpo_;
};

}  // namespace rc
