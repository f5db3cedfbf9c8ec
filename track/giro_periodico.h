#pragma once
// Swings its object to and fro about its local vertical axis, between
// -angulo_maximo and +angulo_maximo, following the game clock.
#include "platform/script.h"

namespace rc {

class GiroPeriodico : public Script {
 public:
  float velocidad_rotacion = 1.0f;  // radians per second of game time (editor)
  float angulo_maximo = 15.0f;      // degrees (editor)

  void OnFrame() override;
};

}  // namespace rc
