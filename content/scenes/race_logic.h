#pragma once
#include "platform/runtime.h"

namespace rc {
// The "GameLogic" object of a race scene: race director, clock, start lights
// (five screen images) and the race message overlay with its labels.
void BuildGameLogic(Runtime& rt);
}  // namespace rc
