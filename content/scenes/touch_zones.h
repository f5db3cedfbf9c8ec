#pragma once
#include <vector>

#include "platform/key_touches.h"
#include "platform/pad_touches.h"
#include "platform/runtime.h"

namespace rc {
// The nine touch zones of a race scene and the object carrying Controles,
// which lays them out for the control mode at its first frame.
void BuildTouchZones(Runtime& rt);

// What the keyboard and a game controller press in a race: the first shown
// zone of each list, so one table serves every control mode.
std::vector<KeyTouch> RaceKeyBindings();
PadBindings RacePadBindings();
}  // namespace rc
