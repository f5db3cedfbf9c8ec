#pragma once
// The analogue tachometer in the top-right corner: the dial, and over it the
// needle turned about the dial's centre in proportion to the engine speed
// (30 degrees per 1000 rpm), drawn in the GUI pass.
#include <string>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class RPM;

class HUDAnalogico : public Script {
 public:
  static constexpr float kGradosPorRpm = 0.03f;

  std::string textura_fondo;  // editor
  std::string textura_aguja;  // editor: drawn over the whole dial rectangle
  float angulo = 0.0f;        // degrees
  float porcentaje_size = 0.2f;  // editor: of the screen width
  Vec2 size_fondo{0.0f};
  PixelRect rect_fondo;  // immediate-GUI coordinates
  PixelRect rect_aguja;
  Vec2 pivot{0.0f};
  ScriptRef<RPM> script_rpm;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnGuiPass() override;
};

}  // namespace rc
