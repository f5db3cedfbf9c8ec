/*
 * Moves a marker to its target's x and z each frame, keeping its own height; the target is looked
 * up by tag once, on the first frame.
 */
#include "cameras/objeto_mini_map.h"

#include "platform/game.h"
#include "platform/object.h"

namespace rc {

void ObjetoMiniMap::OnFirstFrame() {
  SeguirObjetivo = true;
  Target = FindByTag(TagObjetivo);
  // Turns the marker once even when activar_rotacion is off.
  Seguir(true);
}

void ObjetoMiniMap::OnFrame() {
  if (SeguirObjetivo) Seguir(activar_rotacion);
}

void ObjetoMiniMap::Seguir(bool con_giro) {
  const Object* t = Target.get();
  if (t == nullptr) return;
  Object& o = object();
  Vec3 p = o.position();
  const Vec3 objetivo = t->position();
  p.x = objetivo.x;
  o.set_position(p);
  p.z = objetivo.z;
  o.set_position(p);
  if (con_giro) {
    Vec3 e = o.euler_angles();
    e.y = t->euler_angles().y;
    o.set_euler_angles(e);
  }
}

}  // namespace rc
