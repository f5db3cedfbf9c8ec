#pragma once
// Registers every scene and object template of the game with a runtime.
#include "platform/runtime.h"

namespace rc {

// The scene a plain launch opens.
inline constexpr const char* kFirstScene = "ESCENA_INICIO";

void RegisterContent(Runtime& runtime);

// Scene builders, one file each under content/scenes/.
void RegisterEscenaInicio(Runtime& runtime);
void RegisterEscenaIntermedia(Runtime& runtime);

}  // namespace rc
