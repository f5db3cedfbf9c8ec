#pragma once
// The advertising set-up: creates the two advertising objects that outlive
// the scenes. Placed in the game's first scenes; a second set-up only makes
// duplicates that remove themselves.
#include "platform/runtime.h"

namespace rc {

void BuildPublicidad(Runtime& rt);

}  // namespace rc
