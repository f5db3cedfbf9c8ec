#pragma once
// A circuit's surroundings and weather: the backdrop holders (their models
// come from the visuals, windowed runs only), the scripts that dress them by
// scene, the sky, fog and sun by weather, the terrain's settings and, on a
// rainy circuit, the rain that follows the player.
#include <array>

#include "content/tracks/track_data.h"
#include "content/tracks/track_path.h"
#include "platform/runtime.h"

namespace rc {

inline constexpr const char* kFondoMontanas = "FondoMontanas";
inline constexpr const char* kFondoArboles = "FondoArboles";
inline constexpr const char* kBaseExtendida = "BaseExtendida";
inline constexpr int kSectoresFondo = 8;  // children of the tree line and the base, so views cull them

// The shared materials and the pictures they choose from.
inline constexpr const char* kMaterialLineaArboles = "Entorno/LineaArboles";
inline constexpr const char* kMaterialBaseExtendida = "Entorno/BaseExtendida";
inline constexpr std::array<const char*, 3> kTexturasArboleda = {"Entorno/Arboleda_Coniferas", "Entorno/Arboleda_Otono",
                                                                 "Entorno/Arboleda_Abedules"};
inline constexpr std::array<const char*, 2> kTexturasBaseExtendida = {"Entorno/Base_Prado", "Entorno/Base_Nevada"};

// Call after the race set-up, so the rain finds the player's car.
void BuildEntorno(Runtime& rt, const TrackData& track, const TrackPath& path);

}  // namespace rc
