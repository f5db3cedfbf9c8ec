#pragma once
// Keys that press touch zones: on a desktop the keyboard drives the car as
// fingers would, by touching the centre of the first shown zone of each
// held binding, so the game's controllers see only touches. A binding
// whose zones are all hidden can tilt the device instead.
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/math.h"

namespace rc {

class Runtime;

struct KeyTouch {
  std::vector<Key> keys;           // any of them held presses the zone
  std::vector<std::string> zones;  // object names of screen images, first shown wins
  float tilt_x = 0.0f;             // with no zone shown: device tilt while held, in g
};

class KeyTouches {
 public:
  // Fingers from first_finger on, one per binding.
  explicit KeyTouches(std::vector<KeyTouch> bindings, int first_finger = 100);
  // Reports this frame's fingers and tilt to the runtime's input, from the
  // keys held now (`held(key)`).
  template <typename Held>
  void Update(Runtime& runtime, Held&& held) {
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
      bool down = false;
      for (Key k : bindings_[i].keys) down = down || held(k);
      Apply(runtime, i, down);
    }
    FinishTilt(runtime);
  }
  const std::vector<KeyTouch>& bindings() const { return bindings_; }

 private:
  void Apply(Runtime& runtime, std::size_t i, bool down);
  void FinishTilt(Runtime& runtime);
  std::vector<KeyTouch> bindings_;
  int first_finger_;
  struct State {
    bool touching = false;
    std::string zone;
    Vec2 at{0.0f};
    bool tilting = false;
  };
  std::vector<State> state_;
  float tilt_ = 0.0f;
  bool tilted_ = false;
};

}  // namespace rc
