#pragma once
// Developer key: F9 saves a picture of the screen as screenshot<n>.png in
// the working directory, taking the first number not yet used.
#include <string>

#include "platform/script.h"

namespace rc {

class TakeScreenshot : public Script {
 public:
  int screenshotCount = 0;  // number of the last file name tried

  static std::string NombreCaptura(int n) { return "screenshot" + std::to_string(n) + ".png"; }

  void OnFrame() override;
};

}  // namespace rc
