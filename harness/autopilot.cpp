#include "harness/autopilot.h"

#include <cmath>

#include "platform/game.h"
#include "platform/physics.h"
#include "platform/screen_image.h"

namespace rc {
namespace {
enum Finger { kAccelerate = 0, kBrake = 1, kLeft = 2, kRight = 3 };
// Its fingers' ids, past the mouse (0), touch screens (1 up), keys (100 up)
// and pads (200 up): a click during a demo is the player's own finger.
constexpr int kFirstFinger = 300;
constexpr float kG = 9.81f;
}  // namespace

Autopilot::Autopilot(Runtime& runtime, TrackPath path, std::vector<TrackLimit> limits, float track_width,
                     AutopilotTuning tuning)
    : runtime_(runtime), path_(std::move(path)), limits_(std::move(limits)), track_width_(track_width), tuning_(tuning) {
  const int n = std::max(1, static_cast<int>(std::ceil(path_.length() / kCurvatureStep)));
  curvature_.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    curvature_[static_cast<std::size_t>(i)] = std::abs(path_.Curvature(static_cast<float>(i) * kCurvatureStep, 12.0f));
  }
}

float Autopilot::CurvatureAt(float distance) const {
  const float u = path_.Wrap(distance) / kCurvatureStep;
  const std::size_t n = curvature_.size();
  const std::size_t i = static_cast<std::size_t>(u) % n;
  const float f = u - std::floor(u);
  return curvature_[i] + (curvature_[(i + 1) % n] - curvature_[i]) * f;
}

float Autopilot::AimShift(float distance) const {
  const float lap = path_.length();
  for (const TrackLimit& l : limits_) {
    float d = path_.Wrap(distance - l.at);  // ahead of the volume's middle, wrapped
    if (d > 0.5f * lap) d -= lap;
    if (std::abs(d) <= 0.5f * l.length + tuning_.limit_reach_m) return -static_cast<float>(l.side) * tuning_.limit_shy_m;
  }
  return 0.0f;
}

void Autopilot::Press(int finger, const char* zone, bool down) {
  if (down == down_[finger]) return;
  Input& input = runtime_.input();
  if (!down) {
    input.ReleaseFinger(kFirstFinger + finger);
    down_[finger] = false;
    return;
  }
  const ObjectRef o = runtime_.Find(zone);
  const ScriptRef<ScreenImage> image = o ? o->GetScript<ScreenImage>() : ScriptRef<ScreenImage>();
  if (!image) return;
  input.PressFinger(kFirstFinger + finger, image->rect.Centre());
  down_[finger] = true;
}

void Autopilot::LetGo() {
  for (int f = 0; f < 4; ++f) Press(f, "", false);
}

void Autopilot::BeforeFrame() {
  if (!car_) car_ = runtime_.FindByTag("Player");
  const ObjectRef car = car_;
  const ScriptRef<RigidBody> body = car ? car->GetScript<RigidBody>() : ScriptRef<RigidBody>();
  if (!body) {
    LetGo();
    return;
  }
  const Vec3 pos = car->position();
  const Vec3 vel = body->velocity();
  const float speed = glm::length(Vec3(vel.x, 0.0f, vel.z));

  // Where the car is along the lap: the nearest centre-line sample near the
  // last place first.
  const std::vector<TrackSample>& samples = path_.samples();
  const std::size_t n = samples.size();
  const float spacing = path_.length() / static_cast<float>(n);
  const long here = static_cast<long>(std::floor(progress_ / spacing));
  float best = 1e30f, at = progress_;
  const long count = static_cast<long>(n);
  std::size_t i = static_cast<std::size_t>((((here - 5) % count) + count) % count);
  for (int k = 0; k < 21; ++k, i = i + 1 == n ? 0 : i + 1) {
    const TrackSample& s = samples[i];
    const float dist = glm::length(s.position - pos);
    if (dist < best) {
      best = dist;
      at = s.distance;
    }
  }
  if (best > 25.0f) at = path_.NearestDistance(pos);  // lost: look everywhere
  progress_ = path_.Wrap(at);

  // Steering: aim at a point ahead on the centre line.
  const float ahead = std::max(tuning_.min_look_ahead_m, speed * tuning_.look_ahead_s);
  const TrackSample aim = path_.At(progress_ + ahead);
  const Vec3 target = aim.position + aim.right * AimShift(aim.distance);
  const Vec3 fwd = car->forward();
  const float heading = std::atan2(fwd.x, fwd.z);
  const Vec3 to = target - pos;
  const float wanted = std::atan2(to.x, to.z);
  const float error = DeltaAngle(heading * kRadToDeg, wanted * kRadToDeg) * kDegToRad;
  Press(kRight, "ControlDERECHA", error > tuning_.steer_dead_band);
  Press(kLeft, "ControlIZQUIERDA", error < -tuning_.steer_dead_band);

  // Speed: the highest that can still slow for every bend within braking reach.
  const float a_lat = tuning_.lateral_grip_g * kG;
  const float a_brake = tuning_.braking_g * kG;
  const float reach = speed * speed / (2.0f * a_brake) + 15.0f;
  float allowed = 1e9f;
  for (float d = 0.0f; d <= reach; d += 6.0f) {
    const float k = CurvatureAt(progress_ + d);
    if (k < 1e-4f) continue;
    const float corner = std::sqrt(a_lat / k);
    allowed = std::min(allowed, std::sqrt(corner * corner + 2.0f * a_brake * d));
  }
  // Against a wall or turned round: back out with the wheel the other way.
  const float dt = runtime_.time().frame_duration;
  const bool going_backwards = glm::dot(vel, fwd) < -0.5f;
  if (reversing_for_ > 0.0f && AimShift(progress_) != 0.0f) {
    // Backing out beside a track limit: never into it. Stop backing once
    // the car moves toward the limit's side.
    const TrackSample here = path_.At(progress_);
    const float side = AimShift(progress_) > 0.0f ? -1.0f : 1.0f;
    const float beside = glm::dot(pos - here.position, here.right) * side;
    const float toward = glm::dot(vel, here.right) * side;
    const float a_stop = tuning_.braking_g * kG;
    if (toward > 0.5f && beside + toward * toward / (2.0f * a_stop) > tuning_.limit_guard_m) reversing_for_ = 0.0f;
  }
  if (reversing_for_ > 0.0f) {
    reversing_for_ -= dt;
    Press(kAccelerate, "ControlACELERADOR", false);
    Press(kBrake, "ControlFRENAR", true);
    Press(kRight, "ControlDERECHA", error < 0.0f);
    Press(kLeft, "ControlIZQUIERDA", error > 0.0f);
    return;
  }
  // Beside a track-limit volume and bound for it (where it would stop if it
  // braked now): steer away, and brake while still moving toward it.
  if (const float shift = AimShift(progress_); shift != 0.0f) {
    const TrackSample here = path_.At(progress_);
    const float side = shift > 0.0f ? -1.0f : 1.0f;  // the volume's side, +1 right
    const float beside = glm::dot(pos - here.position, here.right) * side;  // off the centre line toward it
    const float toward = std::max(glm::dot(vel, here.right) * side, 0.0f);
    const float stop_at = beside + toward * toward / (2.0f * a_brake);
    if (stop_at > tuning_.limit_guard_m) {
      // Turn the nose away from it, as the car points (turned round, the
      // limit on the lap's left is on the car's right); with the nose
      // straight at it, either way turns away: take the lap's way.
      const Vec3 to_limit = here.right * side;
      const float limit_right = glm::dot(to_limit, car->right());
      const bool nose_at_it = std::abs(limit_right) < 0.35f && glm::dot(to_limit, fwd) > 0.0f;
      const bool turn_right = nose_at_it ? glm::dot(car->right(), here.forward) > 0.0f : limit_right < 0.0f;
      if (glm::dot(to_limit, fwd) > 0.5f && glm::dot(vel, fwd) < 4.0f) {
        // Facing it and nearly stopped: too slow to turn away, so back off
        // it with the wheel toward it, which swings the nose away.
        Press(kRight, "ControlDERECHA", limit_right > 0.0f);
        Press(kLeft, "ControlIZQUIERDA", limit_right <= 0.0f);
        Press(kAccelerate, "ControlACELERADOR", false);
        Press(kBrake, "ControlFRENAR", true);
        return;
      }
      Press(kRight, "ControlDERECHA", turn_right);
      Press(kLeft, "ControlIZQUIERDA", !turn_right);
      // Already off the track on that side (scraping a wall, say): slow
      // down enough to turn back before the volume.
      const bool off = beside > 0.5f * track_width_ && speed > 8.0f;
      if (toward > 1.0f && going_backwards) {
        // Sliding backwards toward it (after a spin): the brake would turn
        // into reverse and back the car in. Drive forward out of it.
        Press(kBrake, "ControlFRENAR", false);
        Press(kAccelerate, "ControlACELERADOR", true);
        return;
      }
      if (toward > 1.0f || off) {  // not for a creep: a car at rest must still get going or back out
        Press(kAccelerate, "ControlACELERADOR", false);
        Press(kBrake, "ControlFRENAR", true);
        return;
      }
    }
  }
  stuck_for_ = (speed < 1.5f && down_[kAccelerate]) || std::abs(error) > 2.2f ? stuck_for_ + dt : 0.0f;
  if (stuck_for_ > 2.0f) {
    stuck_for_ = 0.0f;
    reversing_for_ = 1.5f;
  }
  const bool moving_forward = !going_backwards;
  const bool brake = speed > allowed * 1.02f && moving_forward;
  const bool throttle = !brake && speed < allowed * 0.98f;
  Press(kBrake, "ControlFRENAR", brake);
  Press(kAccelerate, "ControlACELERADOR", throttle || (!brake && speed < 3.0f));
}

}  // namespace rc
