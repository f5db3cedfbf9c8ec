#pragma once
// A game controller that presses touch zones, as the keys do: the game's
// controllers see only touches and tilt. Where the shown zones take an
// amount (a steering wheel touched off its centre, or the device's tilt)
// the stick gives it in proportion; else it presses the steering zones
// past a dead zone.
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/math.h"

namespace rc {

class Runtime;
class ScreenImage;

// What the controllers held this frame, whatever the pad's make.
struct PadState {
  float steer = 0.0f;       // -1 full left .. 1 full right (stick or d-pad)
  float accelerate = 0.0f;  // 0 .. 1 (trigger, or the button fully)
  float brake = 0.0f;       // 0 .. 1
  bool camera = false;
  bool pause = false;
};

// Object names of the zones each action presses, first shown wins.
struct PadBindings {
  std::vector<std::string> accelerate, brake, left, right, camera, pause;
  // A steering wheel in two halves, the wheel's centre where they meet.
  std::string wheel_left, wheel_right;
};

class PadTouches {
 public:
  static constexpr float kDeadZone = 0.25f;   // stick drift and resting fingers
  static constexpr float kPressed = 0.5f;     // a trigger this far down presses

  explicit PadTouches(PadBindings bindings, int first_finger = 200);
  // Reports this frame's fingers and tilt to the runtime's input. `rest` is
  // the acceleration to go back to when the stick stops tilting (a real
  // sensor's last reading, or lying flat).
  void Update(Runtime& runtime, const PadState& pad, const Vec3& rest = Vec3(0.0f, -1.0f, 0.0f));

 private:
  enum Slot { kAccelerate, kBrake, kSteer, kCamera, kPause, kSlots };
  void Touch(Runtime& runtime, int slot, const ScreenImage* zone, Vec2 at);
  PadBindings bindings_;
  int first_finger_;
  struct State {
    bool touching = false;
    const ScreenImage* zone = nullptr;
    Vec2 at{0.0f};
  };
  State state_[kSlots];
  bool tilted_ = false;
};

}  // namespace rc
