#pragma once
// Puts a menu's top bar flush with the top edge of the screen.
#include "platform/screen_image.h"

namespace rc {

class PosicionadorBarraSuperiorMenus : public Script {
 public:
  ScriptRef<ScreenImage> fondo_barra;  // editor

  void OnCreate() override { CorregirSituacionElementos(); }
  void CorregirSituacionElementos();
};

}  // namespace rc
