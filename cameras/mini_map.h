#pragma once
// Turns a top-down camera of the race scene into the small square minimap
// at the top centre of the screen.
#include "platform/camera.h"
#include "platform/handle.h"
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class MiniMap : public Script {
 public:
  static constexpr float kTamanoOrtografico = 500.0f;
  static constexpr float kPlanoLejano = 500.0f;
  static constexpr float kPlanoCercano = 0.2f;

  ScriptRef<ViewCamera> camara;  // editor
  PixelRect rect_camera;

  void OnFirstFrame() override;
};

}  // namespace rc
