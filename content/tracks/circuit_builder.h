#pragma once
// Builds a circuit scene from its track data: ground, track surface by
// stretch, the AI path, checkpoints, limits, walls, start grid, race logic,
// cameras, touch zones, the race set-up, and the surroundings and weather.
#include <filesystem>
#include <string>
#include <vector>

#include "content/tracks/track_data.h"
#include "content/tracks/track_path.h"
#include "platform/runtime.h"

namespace rc {

inline constexpr int kCheckpointsPerLap = 3;
inline constexpr int kLaps = 3;

// Distances along the lap of the lap's three checkpoints; the last is the
// start line (distance 0), crossed at the end of each lap.
std::array<float, kCheckpointsPerLap> CheckpointDistances(const TrackPath& path);

void BuildCircuit(Runtime& rt, const TrackData& track);

// Registers the circuit scene of each track file, after the game's own
// scenes. A file is left out, with a message naming it, when it is broken
// (file and field), when its scene is one the runtime already has, or when
// another file claims the same scene (then both are left out, and the message
// names both). Returns those messages, which are also logged.
std::vector<std::string> RegisterCircuitFiles(Runtime& runtime, std::vector<std::filesystem::path> files);

// The track files of content/tracks/.
void RegisterCircuits(Runtime& runtime);

}  // namespace rc
