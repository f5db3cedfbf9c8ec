#pragma once
// The ad units the game asks advertisements for: settings of the build.
#include <string_view>

namespace rc {

inline constexpr std::string_view kUnidadIntersticial = "rallycross-intersticial";
inline constexpr std::string_view kUnidadVideoRecompensa = "rallycross-video-recompensa";

}  // namespace rc
