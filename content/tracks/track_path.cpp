/*
 * Turns the control points into evenly spaced samples of a closed curve and answers queries by
 * distance along it. The constructor traces a dense polyline, sums its length, resamples it at a
 * step that divides the lap exactly, and only then derives directions, which need both neighbours'
 * positions. Queries wrap their distance first, then blend the two samples around it. They rely on
 * sample i lying at i times step_.
 */
#include "content/tracks/track_path.h"

#include <algorithm>
#include <cmath>

namespace rc {
namespace {

// Centripetal Catmull-Rom between p1 and p2: no cusps or loops on sharp turns.
Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
  // Spacing knots by the square root of the distance makes the curve centripetal. The floor keeps
  // knots strictly increasing, so coincident points never cause a division by zero.
  auto knot = [](float ti, const Vec3& a, const Vec3& b) {
    return ti + std::max(std::sqrt(glm::length(b - a)), 1e-3f);
  };
  const float t0 = 0.0f, t1 = knot(t0, p0, p1), t2 = knot(t1, p1, p2), t3 = knot(t2, p2, p3);
  // The curve covers only the middle span: t = 0 gives p1 and t = 1 gives p2. The outer points
  // just shape the tangents.
  const float u = t1 + (t2 - t1) * t;
  const Vec3 a1 = (t1 - u) / (t1 - t0) * p0 + (u - t0) / (t1 - t0) * p1;
  const Vec3 a2 = (t2 - u) / (t2 - t1) * p1 + (u - t1) / (t2 - t1) * p2;
  const Vec3 a3 = (t3 - u) / (t3 - t2) * p2 + (u - t2) / (t3 - t2) * p3;
  const Vec3 b1 = (t2 - u) / (t2 - t0) * a1 + (u - t0) / (t2 - t0) * a2;
  const Vec3 b2 = (t3 - u) / (t3 - t1) * a2 + (u - t1) / (t3 - t1) * a3;
  return (t2 - u) / (t2 - t1) * b1 + (u - t1) / (t2 - t1) * b2;
}

}  // namespace

TrackPath::TrackPath(const TrackData& track, float step) : step_(step) {
  std::vector<Vec3> pts;
  // The file's order is x, z, y, so the last two are swapped here.
  for (const auto& p : track.points) pts.emplace_back(p[0], p[2], p[1]);
  // The first point stays put: 0, 1, 2, 3 becomes 0, 3, 2, 1.
  if (track.reverse) std::reverse(pts.begin() + 1, pts.end());  // same start line, other way round
  const std::size_t n = pts.size();
  if (n < 3) return;

  // Dense polyline along the spline, then resampled at even steps.
  std::vector<Vec3> dense;
  constexpr int kSub = 64;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3& p0 = pts[(i + n - 1) % n];
    const Vec3& p1 = pts[i];
    const Vec3& p2 = pts[(i + 1) % n];
    const Vec3& p3 = pts[(i + 2) % n];
    // k stops short of kSub because t = 1 is the next span's first point, which would otherwise
    // appear twice.
    for (int k = 0; k < kSub; ++k) dense.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(k) / kSub));
  }
  // The extra entry holds the length including the closing edge back to the start.
  std::vector<float> cum(dense.size() + 1, 0.0f);
  for (std::size_t i = 0; i < dense.size(); ++i) {
    cum[i + 1] = cum[i] + glm::length(dense[(i + 1) % dense.size()] - dense[i]);
  }
  length_ = cum.back();
  if (!(length_ > 0.0f && length_ < 1e6f)) {  // points all in one place, or absurdly far apart
    length_ = 0.0f;
    return;
  }
  // A 501 m lap at 2 m gives 251 samples, and the step becomes about 1.996 m.
  const int count = std::clamp(static_cast<int>(std::round(length_ / step_)), 8, kMaxPathSamples);
  step_ = length_ / static_cast<float>(count);
  // seg never goes back, as d only grows, so one pass over the polyline serves all samples.
  std::size_t seg = 0;
  for (int s = 0; s < count; ++s) {
    const float d = step_ * static_cast<float>(s);
    while (seg + 1 < cum.size() - 1 && cum[seg + 1] < d) ++seg;
    const float span = cum[seg + 1] - cum[seg];
    const float f = span > 0.0f ? (d - cum[seg]) / span : 0.0f;
    TrackSample sample;
    sample.position = glm::mix(dense[seg], dense[(seg + 1) % dense.size()], f);
    sample.distance = d;
    samples_.push_back(sample);
  }
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    // The direction is the chord between both neighbours, which smooths it across the sample and
    // across the start line.
    const Vec3 a = samples_[(i + samples_.size() - 1) % samples_.size()].position;
    const Vec3 b = samples_[(i + 1) % samples_.size()].position;
    Vec3 f = b - a;
    samples_[i].forward = glm::normalize(f);
    Vec3 flat(f.x, 0.0f, f.z);
    flat = glm::length(flat) > 1e-6f ? glm::normalize(flat) : Vec3(0, 0, 1);
    samples_[i].right = Vec3(flat.z, 0.0f, -flat.x);  // +z forward -> +x right
  }
}

float TrackPath::Wrap(float distance) const {
  if (length_ <= 0.0f) return 0.0f;
  // fmod keeps the sign: on a 1000 m lap, -30 stays -30 and is then lifted to 970.
  float d = std::fmod(distance, length_);
  if (d < 0.0f) d += length_;
  return d;
}

TrackSample TrackPath::At(float distance) const {
  if (samples_.empty()) return {};
  const float d = Wrap(distance);
  const float fi = d / step_;
  // The modulo guards against rounding that brings the quotient up to the sample count.
  const std::size_t i = static_cast<std::size_t>(fi) % samples_.size();
  const std::size_t j = (i + 1) % samples_.size();
  const float f = fi - std::floor(fi);
  TrackSample s = samples_[i];
  s.position = glm::mix(samples_[i].position, samples_[j].position, f);
  s.forward = glm::normalize(glm::mix(samples_[i].forward, samples_[j].forward, f));
  // Rebuilt from the blended forward, so right stays horizontal and of unit length.
  Vec3 flat(s.forward.x, 0.0f, s.forward.z);
  flat = glm::length(flat) > 1e-6f ? glm::normalize(flat) : Vec3(0, 0, 1);
  s.right = Vec3(flat.z, 0.0f, -flat.x);
  s.distance = d;
  return s;
}

float TrackPath::Curvature(float distance, float span) const {
  const TrackSample a = At(distance - span * 0.5f);
  const TrackSample b = At(distance + span * 0.5f);
  // Heading is 0 along +z and grows towards +x, hence positive for right turns. A change of 0.5
  // rad over 10 m gives 0.05, a 20 m radius.
  const float ya = std::atan2(a.forward.x, a.forward.z);
  const float yb = std::atan2(b.forward.x, b.forward.z);
  return DeltaAngle(ya * kRadToDeg, yb * kRadToDeg) * kDegToRad / span;
}

float TrackPath::NearestDistance(const Vec3& p) const {
  // Height counts in the comparison, the first of equally near samples wins, and a path without
  // samples gives 0. The result is not interpolated, so it is only as fine as the sample spacing.
  float best = 1e30f, at = 0.0f;
  for (const auto& s : samples_) {
    const float d = glm::length(s.position - p);
    if (d < best) {
      best = d;
      at = s.distance;
    }
  }
  return at;
}

}  // namespace rc
