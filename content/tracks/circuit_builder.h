#pragma once
// Builds a circuit scene from its track data: ground, track surface by
// stretch, the AI path, checkpoints, limits, walls, start grid, race logic,
// cameras, touch zones and the race set-up.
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

// Registers the circuit scenes of every track file in content/tracks/.
// A broken file is logged (file and field) and its scene is left out.
void RegisterCircuits(Runtime& runtime);

}  // namespace rc
