#pragma once
#include "app/command_line.h"

namespace rc {
// Runs the game as the options say; returns the process exit code.
int RunGame(const AppOptions& options);
}  // namespace rc
