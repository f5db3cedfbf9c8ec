#pragma once
// What the race director needs of the chase camera on "CamaraExterior": to
// let go of the car at the end of the race. The chase camera script
// implements it, and the race's tests put a stand-in there; SetTarget with
// an absent reference leaves the camera where it is.
#include "platform/handle.h"

namespace rc {

class CamaraSeguimiento {
 public:
  virtual ~CamaraSeguimiento() = default;
  virtual void SetTarget(ObjectRef target) = 0;
};

}  // namespace rc
