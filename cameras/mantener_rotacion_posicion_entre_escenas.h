#pragma once
// The menu camera's pose carried from one menu scene to the next: each
// scene starts it where the previous one left it, so whatever moves it
// carries on without a jump.
#include "platform/script.h"

namespace rc {

class MantenerRotacionPosicionEntreEscenas : public Script {
 public:
  void OnFirstFrame() override;
  void OnLateTick() override;
};

}  // namespace rc
