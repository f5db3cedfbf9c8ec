#pragma once
// Lays an open chain of trigger walls of a given width and height from the
// designer's points, one per pair of consecutive points; what they do comes
// from their template.
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/runtime.h"
#include "platform/script.h"

namespace rc {

class CreadorMurosTriggers : public Script {
 public:
  ObjectTemplate prefab_muro_trigger;   // editor: local z is its unit length
  std::vector<ObjectRef> array_puntos;  // editor: points in order
  Vec3 vector_distancia_puntos{0.0f};
  Vec3 punto_medio{0.0f};
  ObjectRef muro;                     // the trigger wall made last
  float altura_muro_trigger = 4.0f;   // editor: local y scale
  float anchura_muro_trigger = 1.0f;  // editor: local x scale

  void OnFirstFrame() override;
};

}  // namespace rc
