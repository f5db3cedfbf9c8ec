#include "content/content_path.h"

#include <cstdlib>

namespace rc {

std::string ContentPath(const std::string& relative) {
  const char* env = std::getenv("RALLYCROSS_CONTENT");
  const std::string root = (env != nullptr && *env != '\0') ? env : RC_CONTENT_DIR;
  return root + "/" + relative;
}

}  // namespace rc
