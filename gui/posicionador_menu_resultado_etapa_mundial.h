#pragma once
// Stacks the row backgrounds of the two columns of the stage result table.
#include <vector>

#include "platform/screen_image.h"

namespace rc {

class PosicionadorMenuResultadoEtapaMundial : public Script {
 public:
  std::vector<ScriptRef<ScreenImage>> fondos_izquierda;  // editor, top row first
  std::vector<ScriptRef<ScreenImage>> fondos_derecha;    // editor, top row first
  float separacion = 0.0f;                              // pixels, from H

  void OnCreate() override;
};

}  // namespace rc
