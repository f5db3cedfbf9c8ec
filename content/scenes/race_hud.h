#pragma once
#include "platform/runtime.h"

namespace rc {
// The race HUD group: the read-outs' backgrounds stacked from the top edge
// with their labels over them, the tachometer, and the frame-rate counter
// beside it. After the race director's labels exist.
void BuildRaceHud(Runtime& rt);
}  // namespace rc
