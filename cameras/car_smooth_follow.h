#pragma once
// Chase camera on "CamaraExterior": follows the car's camera point from
// behind at a set height, turning smoothly with the car and backing off as
// the car goes faster. With no target it stays where it is.
#include "cameras/camara_seguimiento.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/script.h"

namespace rc {

class CarSmoothFollow : public Script, public CamaraSeguimiento {
 public:
  static constexpr const char* kObjetivo = "ObjetivoCamaraPlayer";
  static constexpr float kDistanciaInicial = 5.0f;
  static constexpr float kAlturaInicial = 1.5f;

  ObjectRef target;                     // the point followed
  float distancia = kDistanciaInicial;  // metres behind the target
  float altura = kAlturaInicial;        // metres above the target
  // Editor values.
  float smooth_altura = 2.0f;             // per second
  float smooth_rotacion = 0.3f;           // seconds
  float smooth_distancia = 0.8f;          // seconds
  float multiplicador_distancia = 0.05f;  // extra metres per m/s of speed
  float distancia_modificable_por_velocidad = 0.0f;
  float distancia_modificable_por_velocidad_valida = 0.0f;
  Vec3 posicion_objetivo{0.0f};
  float angulo_objetivo = 0.0f, angulo_actual = 0.0f;  // degrees
  float altura_objetivo = 0.0f, altura_actual = 0.0f;  // metres
  float y_velocity = 0.0f, z_velocity = 0.0f;
  ScriptRef<RigidBody> rigidbody_target;
  float velocidad_rigidbody = 0.0f;  // m/s

  void SetAltura(float a) {
    altura = a;
    ajustada_ = true;
  }
  void SetDistancia(float d) {
    distancia = d;
    ajustada_ = true;
  }
  void SetTarget(ObjectRef t) override { target = t; }

  void OnFirstFrame() override;
  void OnPhysicsTick() override;
  void OnLateTick() override;

 private:
  // A view switcher set height or distance before our first frame: its view
  // wins over our starting values, whichever first-frame hook runs first.
  bool ajustada_ = false;
};

}  // namespace rc
