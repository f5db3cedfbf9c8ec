#pragma once
// Sets the level of detail of the scene's terrain at the first frame; a
// scene without a terrain is left alone.
#include "platform/script.h"

namespace rc {

class ConfiguracionTerrain : public Script {
 public:
  float pixel_error = 5.0f;           // editor
  float distancia_detalles = 80.0f;   // editor, metres
  float densidad_detalles = 1.0f;     // editor, 0..1
  float base_map_distance = 1000.0f;  // editor, metres

  void OnFirstFrame() override;
};

}  // namespace rc
