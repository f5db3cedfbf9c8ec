#pragma once
// What a circuit's shape must be before it is built. The loader checks it,
// so the builder only ever meets tracks it can lay out in bounded time and
// memory; these are the ranges, in metres.
#include <cstddef>
#include <string>

#include "content/tracks/track_data.h"
#include "content/tracks/track_path.h"

namespace rc {

inline constexpr std::size_t kMaxTrackPoints = 1000;  // control points of the centre line
inline constexpr float kMinPointGap = 1.0f;           // between neighbouring control points
inline constexpr float kMinLapLength = 200.0f;
inline constexpr float kMaxLapLength = 10000.0f;
inline constexpr float kMinTurnRadius = 10.0f;        // tightest bend, measured over 10 m of centre line
inline constexpr float kMaxGrade = 0.35f;             // climb per metre along the centre line
inline constexpr std::size_t kMaxTrackItems = 100;    // stretches, braking points and limits, each
inline constexpr std::size_t kMaxSurfaceQuads = 50000;  // of the track and run-off meshes together

// Quads of the track and run-off meshes the builder makes for this track.
std::size_t SurfaceQuads(const TrackData& track, const TrackPath& path);

// "" when the track can be built; else the file, the field and the range.
std::string CheckTrackGeometry(const TrackData& track, const std::string& source);

}  // namespace rc
