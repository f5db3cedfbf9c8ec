#pragma once
// A player's hand on the menus of a headless run, for drivers that play the
// game through its screens: taps on named buttons and on GUI controls, typed
// text, waits for a scene. Every wait counts game time, never the clock.
#include <functional>
#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/runtime.h"

namespace rc {

class MenuHand {
 public:
  explicit MenuHand(Runtime& rt) : rt_(rt) {}
  // A finger down at `p`, lifted a frame later, then a frame with no finger
  // (on which release-anywhere buttons act).
  void TapAt(Vec2 p);
  // Taps the centre of the enabled screen image named `name`; false when
  // there is none.
  bool Tap(std::string_view name);
  // Taps the immediate-GUI control last drawn with this caption, or the
  // first text field when the caption is empty; false when there is none.
  bool TapGui(std::string_view caption);
  void Type(std::string_view utf8);
  // Runs frames until `scene` is on or `seconds` of game time pass; each
  // frame `meanwhile` may act (close an advertisement, say).
  bool WaitFor(std::string_view scene, double seconds, const std::function<void()>& meanwhile = {});
  void RunSeconds(double seconds);

 private:
  Runtime& rt_;
};

}  // namespace rc
