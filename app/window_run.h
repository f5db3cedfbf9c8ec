#pragma once
// The game in a window: until the menus exist, a race of `--stage N`
// (default 0) with `--car C`, or the scene of `--scene`; `--autopilot`
// drives the player's car as a demo, the keyboard and mouse drive it by the
// touch zones otherwise.
#include "app/command_line.h"

namespace rc {
int RunWindow(const AppOptions& options);
}  // namespace rc
