#pragma once
// Removes its object a set time after its first frame (scaled game time, so
// a pause holds it).
#include "platform/script.h"

namespace rc {

class Autodestruir : public Script {
 public:
  float tiempo = 1.0f;  // seconds (editor)

  void OnFirstFrame() override;
};

}  // namespace rc
