#pragma once
// The command line of the rallycross executable.
#include <optional>

#include "harness/app_options.h"

namespace rc {

struct ParseOutcome {
  std::optional<AppOptions> options;  // empty when the program should exit
  int exit_code = 0;
};

ParseOutcome ParseCommandLine(int argc, char** argv);

}  // namespace rc
