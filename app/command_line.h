#pragma once
// The command line of the rallycross executable.
#include <optional>

#include "harness/app_options.h"

namespace rc {

inline constexpr int kMinScreenSide = 240;     // pixels; a small phone's short side
inline constexpr int kMaxScreenSide = 16384;
inline constexpr long long kMaxFrames = 60LL * 60 * 60 * 24 * 365;  // a year of frames at 60 per second
inline constexpr unsigned long long kMaxScriptBytes = 1 << 20;       // of a touch script file

struct ParseOutcome {
  std::optional<AppOptions> options;  // empty when the program should exit
  int exit_code = 0;
};

// Every value is checked: a number is a plain decimal in its range, a scene
// a scene name, a script a readable file of modest size. A fault prints one
// line naming the option and the value and gives exit code 2.
ParseOutcome ParseCommandLine(int argc, char** argv);

}  // namespace rc
