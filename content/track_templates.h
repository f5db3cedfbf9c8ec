#pragma once
// Object templates the track builders stretch along the circuit: the solid
// wall piece, the three distance signs and the track-limit trigger wall.
// Each is one unit long along its local z, with its pivot on the ground.
#include "platform/runtime.h"

namespace rc {

inline constexpr const char* kPlantillaMuro = "Circuito/Muro";
inline constexpr const char* kPlantillaLetrero20 = "Circuito/Letrero_20";
inline constexpr const char* kPlantillaLetrero70 = "Circuito/Letrero_70";
inline constexpr const char* kPlantillaLetrero200 = "Circuito/Letrero_200";
inline constexpr const char* kPlantillaMuroTrigger = "Circuito/MuroTrigger";

inline constexpr float kGrosorMuro = 1.0f;  // local x scale of the wall piece, metres

void RegisterTrackTemplates(Runtime& runtime);

}  // namespace rc
