#pragma once
#include "platform/runtime.h"

namespace rc {
// The menu background music object, which outlives the scenes.
void BuildMenuMusic(Runtime& rt);
// A race scene's music, fading in after the start, and the sound switches
// of the pause menu on the "Controles" object (built before).
void BuildRaceSounds(Runtime& rt);
}  // namespace rc
