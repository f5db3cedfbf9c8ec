#pragma once
// Orbits its object about the vertical line through a pivot: position and
// heading both turn.
#include "platform/handle.h"
#include "platform/script.h"

namespace rc {

class RotorPivot : public Script {
 public:
  ObjectRef pivot;                   // the centre of the orbit (editor)
  float velocidad_rotacion = 30.0f;  // degrees per second (editor)

  void OnFrame() override;
};

}  // namespace rc
