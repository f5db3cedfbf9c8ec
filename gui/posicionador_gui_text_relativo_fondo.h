#pragma once
// Puts its label's offset at the vertical middle of a background image, once
// the background has been placed at creation.
#include "platform/screen_image.h"

namespace rc {

class PosicionadorGUITextRelativoFondo : public Script {
 public:
  ScriptRef<ScreenImage> fondo_guitexture;  // editor

  void OnFirstFrame() override;
};

}  // namespace rc
