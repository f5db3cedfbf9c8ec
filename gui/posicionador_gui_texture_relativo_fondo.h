#pragma once
// Centres its image vertically on a background image.
#include "platform/screen_image.h"

namespace rc {

class PosicionadorGUITextureRelativoFondo : public Script {
 public:
  ScriptRef<ScreenImage> fondo_guitexture;  // editor
  ScriptRef<ScreenImage> este_guitexture;

  void OnCreate() override;
};

}  // namespace rc
