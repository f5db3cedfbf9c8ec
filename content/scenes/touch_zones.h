#pragma once
#include "platform/runtime.h"

namespace rc {
// The nine touch zones of a race scene and the object carrying Controles,
// which lays them out for the control mode at its first frame.
void BuildTouchZones(Runtime& rt);
}  // namespace rc
