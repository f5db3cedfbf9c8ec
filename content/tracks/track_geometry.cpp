/*
 * Decides whether a circuit can be built, returning the first fault as text and an empty string
 * when there is none. The control points are checked before the TrackPath is made from them, and
 * the item counts before any later loop runs over the stretches. The lap length comes next, since
 * the bend, slope and stretch checks are measured against that sampled path. The quad count is
 * last and uses the same path.
 */
#include "content/tracks/track_geometry.h"

#include <fmt/format.h>

#include <cmath>

namespace rc {
namespace {

// Quads of one ribbon from a to b metres along the lap, as the builder lays
// it: one per path step.
std::size_t RibbonQuads(float a, float b, float step) {
  // A part step still takes a whole quad: 5 m at a step of 2 m gives 3. Even a zero-length ribbon
  // counts as one.
  return static_cast<std::size_t>(std::max(1.0f, std::ceil((b - a) / step)));
}

}  // namespace

std::size_t SurfaceQuads(const TrackData& track, const TrackPath& path) {
  if (path.samples().empty()) return 0;
  // Recovers the path's real step, which differs slightly from the requested one because a whole
  // number of steps must fill the lap.
  const float step = path.length() / static_cast<float>(path.samples().size());
  std::size_t quads = 2 * RibbonQuads(0.0f, path.length(), step);  // run-off both sides
  for (const TrackStretch& s : track.stretches) quads += RibbonQuads(s.from, s.to, step);
  return quads;
}

std::string CheckTrackGeometry(const TrackData& t, const std::string& source) {
  const std::size_t n = t.points.size();
  if (n < 4 || n > kMaxTrackPoints) {
    return fmt::format("{}.points: {} points, expected 4 to {}", source, n, kMaxTrackPoints);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const auto& a = t.points[i];
    // The modulo pairs the last point with the first, so the closing gap is checked too.
    const auto& b = t.points[(i + 1) % n];
    const float gap = std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
    // Written as a negation so that a NaN gap is refused as well.
    if (!(gap >= kMinPointGap)) {
      return fmt::format("{}.points[{}]: {:.3f} m from points[{}], expected at least {} m between neighbours", source,
                         (i + 1) % n, gap, i, kMinPointGap);
    }
  }
  const auto count = [&](const char* field, std::size_t size) {
    return size > kMaxTrackItems ? fmt::format("{}.{}: {} entries, at most {}", source, field, size, kMaxTrackItems)
                                 : std::string();
  };
  for (const auto& e : {count("stretches", t.stretches.size()), count("braking_points", t.braking_points.size()),
                        count("limits", t.limits.size())}) {
    if (!e.empty()) return e;
  }

  const TrackPath path(t);
  const float lap = path.length();
  // This also refuses the zero length of a path without samples, so the code below has samples to
  // work on.
  if (!(lap >= kMinLapLength && lap <= kMaxLapLength)) {
    return fmt::format("{}.points: the lap is {:.1f} m long, expected {} to {} m", source, lap, kMinLapLength,
                       kMaxLapLength);
  }
  const auto& samples = path.samples();
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const TrackSample& s = samples[i];
    // The floor avoids dividing by zero on a straight, which reads as a radius of 1,000,000 m.
    const float radius = 1.0f / std::max(std::abs(path.Curvature(s.distance)), 1e-6f);
    if (radius < kMinTurnRadius) {
      return fmt::format("{}.points: a bend of {:.1f} m radius {:.0f} m along the lap, expected at least {} m", source,
                         radius, s.distance, kMinTurnRadius);
    }
    const Vec3 d = samples[(i + 1) % samples.size()].position - s.position;
    const float flat = std::hypot(d.x, d.z);
    // Multiplying instead of dividing copes with a vertical step, where flat is 0. Over 2 m of
    // flat the limit is 0.7 m, so a climb of 0.8 m is refused.
    if (std::abs(d.y) > kMaxGrade * flat) {
      return fmt::format("{}.points: a slope of {:.0f}% {:.0f} m along the lap, expected at most {:.0f}%", source,
                         100.0f * std::abs(d.y) / std::max(flat, 1e-3f), s.distance, 100.0f * kMaxGrade);
    }
  }
  for (std::size_t i = 0; i < t.stretches.size(); ++i) {
    const TrackStretch& s = t.stretches[i];
    if (s.from >= lap) {
      return fmt::format("{}.stretches[{}].from: {} is past the lap's end at {:.1f} m", source, i, s.from, lap);
    }
    // On a 1000 m lap, 900 to 1950 passes and 900 to 2050 does not.
    if (s.to - s.from > lap * 1.1f) {  // a little over, where the file's lap length is rounded
      return fmt::format("{}.stretches[{}].to: the stretch is longer than the lap ({:.1f} m) and a tenth", source, i, lap);
    }
  }
  const std::size_t quads = SurfaceQuads(t, path);
  if (quads > kMaxSurfaceQuads) {
    return fmt::format("{}.stretches: the surface would take {} quads, at most {}", source, quads, kMaxSurfaceQuads);
  }
  return "";
}

}  // namespace rc
