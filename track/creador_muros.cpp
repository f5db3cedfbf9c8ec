#include "track/creador_muros.h"

#include "platform/game.h"

namespace rc {
namespace {

bool PlantillaDada(const ObjectTemplate& t) { return !t.path.empty() || static_cast<bool>(t.build); }

// World scale of an object, as the product of the local scales up its chain.
Vec3 EscalaMundo(const Object& o) {
  Vec3 escala = o.local_scale();
  for (const Object* p = o.parent().get(); p != nullptr; p = p->parent().get()) escala *= p->local_scale();
  return escala;
}

}  // namespace

const ObjectTemplate* CreadorMuros::LetreroParaLongitud(float longitud) const {
  if (longitud >= kLongitudLetrero200) return &prefab_letrero_200;
  if (longitud >= kLongitudLetrero70) return &prefab_letrero_70;
  if (longitud >= kLongitudLetrero20) return &prefab_letrero_20;
  return nullptr;
}

void CreadorMuros::OnFirstFrame() {
  if (!PlantillaDada(prefab_muro)) return;
  // A point removed from the scene drops out of the ring.
  std::vector<Vec3> puntos;
  puntos.reserve(array_puntos.size());
  for (const ObjectRef& p : array_puntos) {
    if (const Object* o = p.get()) puntos.push_back(o->position());
  }
  const std::size_t n = puntos.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 a = puntos[i];
    const Vec3 b = puntos[(i + 1) % n];  // the last wall closes the ring
    punto_medio = (a + b) / 2.0f;
    vector_distancia_puntos = muro_exterior ? a - b : b - a;
    const float longitud = glm::length(vector_distancia_puntos);

    muro = Instantiate(prefab_muro, punto_medio, LookRotation(vector_distancia_puntos, Vec3(0.0f, 1.0f, 0.0f)));
    Object* m = muro.get();
    if (m == nullptr) continue;
    m->SetParent(&object(), true);
    Vec3 escala = m->local_scale();
    escala.z = longitud;
    escala.y = altura_muro;
    m->set_local_scale(escala);
    m->set_tag(muro_derecha ? "MuroDerecha" : "MuroIzquierda");

    const ObjectTemplate* plantilla = LetreroParaLongitud(longitud);
    if (plantilla == nullptr || !PlantillaDada(*plantilla)) continue;
    letrero = Instantiate(*plantilla, m->position(), m->rotation());
    Object* l = letrero.get();
    if (l == nullptr) continue;
    // Hung on the stretched wall, the sign keeps its own size in the world.
    const Vec3 escala_muro = EscalaMundo(*m);
    const Vec3 escala_letrero = l->local_scale();
    l->SetParent(m, true);
    auto dividir = [](float a, float b) { return b == 0.0f ? a : a / b; };
    l->set_local_scale(Vec3(dividir(escala_letrero.x, escala_muro.x), dividir(escala_letrero.y, escala_muro.y),
                            dividir(escala_letrero.z, escala_muro.z)));
    Vec3 posicion = l->local_position();
    posicion.x += kDesplazamientoLetrero;
    l->set_local_position(posicion);
  }
}

}  // namespace rc
