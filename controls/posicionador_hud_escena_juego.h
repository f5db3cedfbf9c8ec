#pragma once
// Stacks the backgrounds of the speed, time and lap read-outs down from the
// top edge of the screen, and sets the gear label's height by the speed
// background. Only heights change; widths and x stay as the scene set them.
#include "platform/handle.h"
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class PosicionadorHUDEscenaJuego : public Script {
 public:
  ScriptRef<ScreenImage> fondo_velocidad, fondo_tiempo, fondo_lap;  // editor
  ScriptRef<ScreenLabel> guitext_marcha;                            // editor
  float separacion = 0.0f;

  void OnCreate() override;
};

}  // namespace rc
