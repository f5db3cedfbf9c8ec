#pragma once
// Lays a closed ring of solid walls along one side of the track from the
// designer's boundary points, one wall piece per pair of consecutive points,
// and hangs a distance sign on every wall of 30 units or more.
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/runtime.h"
#include "platform/script.h"

namespace rc {

class CreadorMuros : public Script {
 public:
  static constexpr float kLongitudLetrero200 = 210.0f;  // from here on, the long wall's sign
  static constexpr float kLongitudLetrero70 = 80.0f;
  static constexpr float kLongitudLetrero20 = 30.0f;    // shorter walls carry no sign
  static constexpr float kDesplazamientoLetrero = 2.0f;  // along the wall's local x

  // Editor: the wall piece (a box whose local z is its unit length) and the
  // signs for short, medium and long walls.
  ObjectTemplate prefab_muro;
  ObjectTemplate prefab_letrero_20;
  ObjectTemplate prefab_letrero_70;
  ObjectTemplate prefab_letrero_200;
  float altura_muro = 2.0f;            // editor: local y scale of every wall
  std::vector<ObjectRef> array_puntos;  // editor: boundary points in order round the track
  Vec3 vector_distancia_puntos{0.0f};   // the current segment
  Vec3 punto_medio{0.0f};
  ObjectRef muro;     // the wall made last
  ObjectRef letrero;  // the sign made last
  bool muro_exterior = false;  // editor: outer boundary, every wall turned round
  bool muro_derecha = false;   // editor: right-hand walls

  void OnFirstFrame() override;
  // The sign template for a wall of length L; null below 30.
  const ObjectTemplate* LetreroParaLongitud(float longitud) const;
};

}  // namespace rc
