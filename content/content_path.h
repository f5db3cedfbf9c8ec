#pragma once
#include <string>

namespace rc {
// Path of a content file: under $RALLYCROSS_CONTENT when set, else the
// content folder of the source tree the game was built from.
std::string ContentPath(const std::string& relative);
}  // namespace rc
