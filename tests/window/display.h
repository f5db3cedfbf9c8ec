#pragma once
// A display for the window tests: the one in DISPLAY, or an Xvfb of our
// own at 1280x720x24 for the life of the test program. Empty `why_not`
// means there is one.
#include <string>

namespace rc::testing {

// Idempotent; returns false with the reason when no display can be had.
bool EnsureDisplay(std::string& why_not);

}  // namespace rc::testing
