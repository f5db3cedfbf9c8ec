#pragma once
// Touches and tilt as the scripts see them. Positions are pixels from the
// bottom-left corner, y up. A touch is Began on its first frame, Moved or
// Stationary while held, Ended on its last frame, and gone the frame after.
#include <vector>

#include "platform/math.h"

namespace rc {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int finger = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0.0f};
};

class Input {
 public:
  const std::vector<Touch>& touches() const { return touches_; }
  int touch_count() const { return static_cast<int>(touches_.size()); }
  // Device acceleration in g, x right, y up, z out of the screen.
  const Vec3& acceleration() const { return acceleration_; }
  void set_acceleration(const Vec3& a) { acceleration_ = a; }

  // Drivers of input (window events, touch scripts) report here between
  // frames; BeginFrame turns them into this frame's touches.
  void PressFinger(int finger, Vec2 position);
  void MoveFinger(int finger, Vec2 position);
  void ReleaseFinger(int finger);
  void BeginFrame();

 private:
  struct Finger {
    int id;
    Vec2 position;
    bool down;        // held after this frame
    bool began;       // pressed since last frame
    bool moved;
    bool released;    // released since last frame
  };
  Finger* FindFinger(int id);
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  Vec3 acceleration_{0.0f, -1.0f, 0.0f};
};

}  // namespace rc
