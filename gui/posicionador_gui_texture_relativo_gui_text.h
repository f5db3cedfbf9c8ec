#pragma once
// Centres its image vertically on a label's offset, once the label has been
// placed at creation.
#include "platform/screen_image.h"

namespace rc {

class PosicionadorGUITextureRelativoGUIText : public Script {
 public:
  ScriptRef<ScreenLabel> etiqueta;  // editor: the label it sits beside
  ScriptRef<ScreenImage> este_guitexture;

  void OnFirstFrame() override;
};

}  // namespace rc
