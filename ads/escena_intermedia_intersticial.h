#pragma once
// The hand-over scene after a race: back to normal time and sound, then the
// stage result two seconds later (the interstitial, if one is ready, covers
// the screen meanwhile).
#include "platform/script.h"

namespace rc {

class EscenaIntermediaIntersticial : public Script {
 public:
  void OnFirstFrame() override { StartSequence(Continuar()); }

 private:
  Sequence Continuar();
};

}  // namespace rc
