// The track loader on any text: parse and check the file, then lay out its
// centre line as the circuit builder does. A track the loader accepts must
// have a lap within range, finite samples and a surface mesh within the
// builder's bound.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/tracks/track_data.h"
#include "content/tracks/track_geometry.h"
#include "content/tracks/track_path.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const rc::TrackLoad load = rc::ParseTrack(text, "fuzz.json");
  if (!load.error.empty()) return 0;
  const rc::TrackPath path(load.track);
  if (!(path.length() >= rc::kMinLapLength && path.length() <= rc::kMaxLapLength)) std::abort();
  if (path.samples().empty() || path.samples().size() > static_cast<std::size_t>(rc::kMaxPathSamples)) std::abort();
  if (rc::SurfaceQuads(load.track, path) > rc::kMaxSurfaceQuads) std::abort();
  for (const rc::TrackSample& s : path.samples()) {
    if (!std::isfinite(s.position.x) || !std::isfinite(s.position.y) || !std::isfinite(s.position.z)) std::abort();
  }
  // What the builder asks of the path: points along the lap, the grid behind it.
  for (float d : load.track.braking_points) (void)path.At(d);
  for (const rc::TrackLimit& l : load.track.limits) (void)path.At(l.at);
  (void)path.At(-load.track.grid_offset - 30.0f);
  return 0;
}
