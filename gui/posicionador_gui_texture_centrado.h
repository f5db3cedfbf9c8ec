#pragma once
// Centres its image vertically on the screen.
#include "platform/screen_image.h"

namespace rc {

class PosicionadorGUITextureCentrado : public Script {
 public:
  ScriptRef<ScreenImage> este_guitexture;

  void OnCreate() override;
};

}  // namespace rc
