#pragma once
// Touches, tilt and keyboard keys as the scripts see them. Positions are
// pixels from the bottom-left corner, y up. A touch is Began on its first
// frame, Moved or Stationary while held, Ended on its last frame, and gone
// the frame after.
#include <bitset>
#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace rc {

enum class TouchState { Began, Moved, Stationary, Ended };

// The keyboard keys the game reads (developer keys on desktop builds). A
// device without a keyboard simply never reports one.
enum class Key : std::uint8_t {
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Escape, Space, Enter, Backspace, Up, Down, Left, Right, Tab,
  A, C, D, P, S, W,
  Count
};

struct Touch {
  int finger = 0;
  TouchState phase = TouchState::Began;
  Vec2 position{0.0f};
};

class Input {
 public:
  // The touches the scene's scripts see.
  const std::vector<Touch>& touches() const { return touches_; }
  int touch_count() const { return static_cast<int>(touches_.size()); }
  // Every touch, also those a full-screen overlay holds back from the scene.
  const std::vector<Touch>& all_touches() const { return all_touches_; }
  // While something covers the whole screen (a house advertisement), every
  // finger that is down is held back from the scene until it is lifted, so
  // a tap on the cover never presses a button beneath it.
  void set_covered(bool covered) { covered_ = covered; }
  bool covered() const { return covered_; }
  // Device acceleration in g, x right, y up, z out of the screen.
  const Vec3& acceleration() const { return acceleration_; }
  void set_acceleration(const Vec3& a) { acceleration_ = a; }

  // Drivers of input (window events, touch scripts) report here between
  // frames; BeginFrame turns them into this frame's touches.
  void PressFinger(int finger, Vec2 position);
  void MoveFinger(int finger, Vec2 position);
  void ReleaseFinger(int finger);
  // Keyboard drivers report here between frames; holding a key down reports
  // one press however often the driver repeats it.
  void PressKey(Key key);
  void ReleaseKey(Key key);
  void BeginFrame();

  // The key went down since the last frame (also when already released).
  bool KeyPressed(Key key) const { return pressed_.test(static_cast<std::size_t>(key)); }
  // The key is held in this frame.
  bool KeyHeld(Key key) const { return held_now_.test(static_cast<std::size_t>(key)); }

 private:
  struct Finger {
    int id;
    Vec2 position;
    bool down;        // held after this frame
    bool began;       // pressed since last frame
    bool moved;
    bool released;    // released since last frame
    bool held_back;   // went down or stayed down under a cover
  };
  Finger* FindFinger(int id);
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  std::vector<Touch> all_touches_;
  bool covered_ = false;
  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
  std::bitset<kKeys> keys_down_;  // as the driver reports them
  std::bitset<kKeys> struck_;     // pressed since the last frame
  std::bitset<kKeys> pressed_;    // this frame
  std::bitset<kKeys> held_now_;   // this frame
  Vec3 acceleration_{0.0f, -1.0f, 0.0f};
};

}  // namespace rc
