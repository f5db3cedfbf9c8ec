#pragma once
// The centre line of a circuit: a closed, smooth curve through the control
// points, sampled every couple of metres, with distance along the lap from
// the start line (the first control point) in the driving direction.
#include <vector>

#include "content/tracks/track_data.h"
#include "platform/math.h"

namespace rc {

struct TrackSample {
  Vec3 position{0.0f};
  Vec3 forward{0.0f, 0.0f, 1.0f};  // unit, along the driving direction (may climb)
  Vec3 right{1.0f, 0.0f, 0.0f};    // unit, horizontal, right of forward
  float distance = 0.0f;           // metres from the start line
};

// However long the lap, the path keeps at most this many samples (the
// loader refuses laps longer than the sampling needs).
inline constexpr int kMaxPathSamples = 20000;

class TrackPath {
 public:
  // A loop whose points have no length between them has no samples and
  // length 0.
  explicit TrackPath(const TrackData& track, float step = 2.0f);

  float length() const { return length_; }
  const std::vector<TrackSample>& samples() const { return samples_; }
  // The sample at a distance along the lap (wrapped into [0, length)).
  TrackSample At(float distance) const;
  // Signed horizontal curvature (1/m; positive turns right) around a distance,
  // measured over `span` metres.
  float Curvature(float distance, float span = 10.0f) const;
  // Distance along the lap of the sample nearest to a point.
  float NearestDistance(const Vec3& p) const;
  // Wraps a distance into [0, length).
  float Wrap(float distance) const;

 private:
  std::vector<TrackSample> samples_;
  float length_ = 0.0f;
  float step_ = 2.0f;
};

}  // namespace rc
