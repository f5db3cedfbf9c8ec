#pragma once
// A headless runtime at a given screen size whose scene is built by the test,
// so that editor fields are set before the creation hooks run.
#include <functional>

#include "platform/runtime.h"

namespace rc::test {

struct EscenaGui {
  Runtime rt;

  EscenaGui(int w, int h, float frame_time = 1.0f / 60.0f)
      : rt([&] {
          RuntimeOptions o;
          o.screen_width = w;
          o.screen_height = h;
          o.frame_time = frame_time;
          return o;
        }()) {}

  // Builds the scene now (creation and enable hooks run after the builder).
  void Construir(std::function<void(Runtime&)> build) {
    rt.RegisterScene("MENU", [build](Runtime& r) { build(r); });
    rt.LoadSceneNow("MENU");
  }
};

}  // namespace rc::test
