#pragma once
#include "platform/runtime.h"

namespace rc {
// The settings button and the settings page of a race scene, on the object
// that carries Controles and GestionSonidosEscena. After the touch zones,
// the race sounds, the cameras and the minimap exist.
void BuildPauseMenu(Runtime& rt);
}  // namespace rc
