#include "cameras/camara_car_smooth.h"

#include <cmath>

#include "platform/game.h"

namespace rc {

void CamaraCarSmooth::OnFirstFrame() {
  target = FindByTag("Player");
  const Object* t = target.get();
  if (t == nullptr) return;
  cuerpo_ = t->GetScript<RigidBody>();
  Vec3 e = object().euler_angles();
  e.y = t->euler_angles().y;
  object().set_euler_angles(e);
}

void CamaraCarSmooth::OnPhysicsTick() {
  if (const RigidBody* cuerpo = cuerpo_.get()) velocidad_rigidbody_target = glm::length(cuerpo->velocity());
}

void CamaraCarSmooth::OnLateTick() {
  const Object* t = target.get();
  if (t == nullptr) return;
  Object& camara = object();
  // The lag the short way round, as a size: the camera turns toward the car
  // whichever way the car turned, and also across north (359 to 1 degrees).
  diferencia_angulos_camara_target = std::abs(DeltaAngle(t->euler_angles().y, camara.euler_angles().y));
  aux = smooth_rotacion * (diferencia_angulos_camara_target * FrameDuration() * 100.0f);
  camara.set_rotation(Lerp(camara.rotation(), t->rotation(), aux));
  const Vec3 p = t->position();
  camara.set_position(Vec3(p.x, p.y + altura, p.z));
  camara.set_position(camara.position() - camara.forward() * distancia);
}

}  // namespace rc
