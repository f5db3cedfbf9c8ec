/*
 * Builds the walls once, at the first frame: the surviving points are collected first, then each
 * neighbouring pair gets a wall centred between them, turned along the segment and stretched to
 * its length.
 */
#include "track/creador_muros_triggers.h"

#include "platform/game.h"

namespace rc {

void CreadorMurosTriggers::OnFirstFrame() {
  if (prefab_muro_trigger.path.empty() && !prefab_muro_trigger.build) return;
  std::vector<Vec3> puntos;
  puntos.reserve(array_puntos.size());
  // A point whose object is gone drops out and its neighbours join directly: A, B, C without B
  // gives one wall, A to C.
  for (const ObjectRef& p : array_puntos) {
    if (const Object* o = p.get()) puntos.push_back(o->position());
  }
  // An open chain: no wall from the last point back to the first.
  for (std::size_t i = 0; i + 1 < puntos.size(); ++i) {
    const Vec3 a = puntos[i];
    const Vec3 b = puntos[i + 1];
    punto_medio = (a + b) / 2.0f;
    vector_distancia_puntos = b - a;
    muro = Instantiate(prefab_muro_trigger, punto_medio, LookRotation(vector_distancia_puntos, Vec3(0.0f, 1.0f, 0.0f)));
    Object* m = muro.get();
    if (m == nullptr) continue;
    m->SetParent(&object(), true);
    Vec3 escala = m->local_scale();
    escala.z = glm::length(vector_distancia_puntos);
    escala.x = anchura_muro_trigger;
    escala.y = altura_muro_trigger;
    m->set_local_scale(escala);
  }
}

}  // namespace rc
