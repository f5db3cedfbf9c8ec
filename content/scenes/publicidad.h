#pragma once
// The advertising set-up: creates the two advertising objects that outlive
// the scenes. Placed in the game's first scenes; a second set-up only makes
// duplicates that remove themselves.
#include "platform/runtime.h"

namespace rc {

inline constexpr const char* kPlantillaAdVideo = "Publicidad/AdVideo";
inline constexpr const char* kPlantillaAdManager = "Publicidad/AdManager";

// The templates of the two advertising objects, and what the house
// advertisements show (the game's circuits and its cars to unlock).
void RegisterPublicidad(Runtime& rt);
// The set-up object of a scene.
void BuildPublicidad(Runtime& rt);

}  // namespace rc
