#pragma once
// Stacks the row backgrounds of the race result table.
#include <vector>

#include "platform/screen_image.h"

namespace rc {

class PosicionadorMenuResultadoRallyCross : public Script {
 public:
  std::vector<ScriptRef<ScreenImage>> fondos_izquierda;  // editor, top row first
  float separacion = 0.0f;                              // pixels, from H

  void OnCreate() override;
};

}  // namespace rc
