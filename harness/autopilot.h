#pragma once
// The player's autopilot of the test harness: it drives the player's car only
// by touching the zones of control mode 0, following the circuit's centre
// line, so whole races run headless. It is not part of the game's scripts.
#include <memory>

#include "content/tracks/track_path.h"
#include "platform/runtime.h"

namespace rc {

struct AutopilotTuning {
  float lateral_grip_g = 0.95f;   // cornering the autopilot dares, in g
  float braking_g = 0.9f;         // deceleration it plans with, in g
  float look_ahead_s = 0.45f;     // steering aim ahead, seconds of travel
  float min_look_ahead_m = 7.0f;
  float steer_dead_band = 0.04f;  // radians of heading error left alone
  // Around a track-limit volume the aim moves this far to the other side,
  // so a shove in a scrum does not push the car into it.
  float limit_shy_m = 3.0f;
  float limit_reach_m = 60.0f;    // before and after the volume's ends
  float limit_guard_m = 5.0f;     // off the centre line toward the volume, braking included: steer away
};

class Autopilot : public System {
 public:
  Autopilot(Runtime& runtime, TrackPath path, std::vector<TrackLimit> limits = {}, float track_width = 16.0f,
            AutopilotTuning tuning = {});
  void BeforeFrame() override;
  // Lifts every finger it holds.
  void LetGo();

 private:
  void Press(int finger, const char* zone, bool down);
  Runtime& runtime_;
  TrackPath path_;
  // |curvature| over 12 m every kCurvatureStep metres round the lap, read by
  // linear interpolation (the speed plan asks for it every frame).
  static constexpr float kCurvatureStep = 2.0f;
  std::vector<float> curvature_;
  float CurvatureAt(float distance) const;
  // Sideways shift of the aim at a distance along the lap (+ right).
  float AimShift(float distance) const;
  std::vector<TrackLimit> limits_;
  float track_width_;
  AutopilotTuning tuning_;
  bool down_[4] = {false, false, false, false};
  ObjectRef car_;
  float progress_ = 0.0f;  // distance along the lap last seen
  float stuck_for_ = 0.0f;  // seconds nearly still with the throttle down
  float reversing_for_ = 0.0f;
};

}  // namespace rc
