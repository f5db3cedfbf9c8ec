#pragma once
// The car's surface and contact sounds and the menu click. Loops are seamless;
// one-offs start and end in silence. All peak below 1.
#include <cstdint>
#include <vector>

namespace rc {

// Stones crunching under the tyres over a low rumble (a loop).
std::vector<float> MakeGravelLoop(double seconds, int rate, std::uint64_t seed);
// A tyre squeal: a wandering tone with its overtones and some scrub (a loop).
std::vector<float> MakeSkidLoop(double seconds, int rate, std::uint64_t seed);
// A body hit: a low thump, a crunch and a short metallic ring.
std::vector<float> MakeImpact(double seconds, int rate, std::uint64_t seed);
// A short, dry tick for menu buttons.
std::vector<float> MakeClick(double seconds, int rate, std::uint64_t seed);

}  // namespace rc
