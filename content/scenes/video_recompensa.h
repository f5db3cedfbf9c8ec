#pragma once
// The pre-race screen's rewarded-video offer: the watch-video button, the
// offer's explanation and the confirmation once the reward is granted, on
// the object the advertising finds by name.
#include "content/scenes/menu_kit.h"

namespace rc {

// Makes the offer's group (shown at start) and returns it.
ObjectRef BuildVideoRecompensa(MenuKit& kit);

}  // namespace rc
