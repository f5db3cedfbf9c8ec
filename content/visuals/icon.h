#pragma once
// The game's desktop icon: a rally car under a chequered band on a rounded
// blue tile, drawn at any size (installed as 128x128).
#include "platform/picture.h"

namespace rc {
Picture GameIcon(int size);
}  // namespace rc
