#include "cameras/car_smooth_follow.h"

#include <cmath>

#include "platform/game.h"

namespace rc {

void CarSmoothFollow::OnFirstFrame() {
  target = Find(kObjetivo);
  if (const Object* coche = FindByTag("Player").get()) rigidbody_target = coche->GetScript<RigidBody>();
  if (const Object* t = target.get()) object().set_rotation(t->rotation());
  if (!ajustada_) {
    distancia = kDistanciaInicial;
    altura = kAlturaInicial;
  }
  // Start where the chase settles, behind and above the point, so the first
  // frames do not show the car from inside while the distance grows from 0.
  if (const Object* t = target.get()) {
    distancia_modificable_por_velocidad = distancia_modificable_por_velocidad_valida = distancia;
    const Vec3 punto = t->position();
    Object& camara = object();
    camara.set_position(Vec3(punto.x, punto.y + altura, punto.z) +
                        YawToQuat(t->euler_angles().y) * Vec3(0.0f, 0.0f, -distancia));
    camara.LookAt(punto);
  }
}

void CarSmoothFollow::OnPhysicsTick() {
  if (const RigidBody* cuerpo = rigidbody_target.get()) velocidad_rigidbody = glm::length(cuerpo->velocity());
}

void CarSmoothFollow::OnLateTick() {
  const Object* t = target.get();
  if (t == nullptr) return;  // detached: stay put
  Object& camara = object();
  const float dt = FrameDuration();
  const Vec3 punto = t->position();

  altura_objetivo = punto.y + altura;
  altura_actual = camara.position().y;
  angulo_objetivo = t->euler_angles().y;
  angulo_actual = camara.euler_angles().y;

  angulo_actual = DampedApproachAngle(angulo_actual, angulo_objetivo, y_velocity, smooth_rotacion, dt);
  altura_actual = Lerp(altura_actual, altura_objetivo, smooth_altura * dt);
  posicion_objetivo = Vec3(punto.x, altura_actual, punto.z);

  // A distance is no angle: the plain approach, so a large change of the
  // target distance cannot wrap round and send the camera the wrong way.
  const float distancia_deseada = distancia + velocidad_rigidbody * multiplicador_distancia;
  distancia_modificable_por_velocidad =
      DampedApproach(distancia_modificable_por_velocidad, distancia_deseada, z_velocity, smooth_distancia, dt);
  if (std::isnan(distancia_modificable_por_velocidad)) {
    // A bad speed sample (a physics blow-up) must not leave the camera lost
    // for good: keep the last sound distance and start the approach afresh.
    distancia_modificable_por_velocidad = distancia_modificable_por_velocidad_valida;
    z_velocity = 0.0f;
  } else {
    distancia_modificable_por_velocidad_valida = distancia_modificable_por_velocidad;
  }

  posicion_objetivo += YawToQuat(angulo_actual) * Vec3(0.0f, 0.0f, -distancia_modificable_por_velocidad);
  camara.set_position(posicion_objetivo);
  camara.LookAt(punto);
}

}  // namespace rc
