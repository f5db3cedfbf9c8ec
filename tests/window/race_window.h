#pragma once
// A circuit scene in a real window, as the game opens it: physics, silent
// sound, the game's content, and the window's keys and pads bound to the
// race's touch zones. Call after EnsureDisplay.
#include <memory>
#include <string>

#include "platform/runtime.h"
#include "platform/window.h"

namespace rc::testing {

struct RaceWindow {
  std::unique_ptr<Runtime> rt;  // null when it could not open, and `error` says why
  GameWindow* window = nullptr;  // owned by the runtime
  std::string error;
};

// Car `car` on the grid of `scene`, the scene loaded.
RaceWindow OpenRaceWindow(const std::string& scene, int car = 13);

// The player's car's speed in m/s (0 without one).
float PlayerSpeed(Runtime& rt);
// Runs `seconds` of frames, keeping the player's top speed in `top` if given.
void RunSeconds(Runtime& rt, float seconds, float* top = nullptr);

}  // namespace rc::testing
