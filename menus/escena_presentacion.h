#pragma once
// The presentation screen: the maker's subtitle for three seconds, then the
// language screen on a first start or the main menu.
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class EscenaPresentacion : public Script {
 public:
  ScriptRef<ScreenLabel> subtitulo;

  void OnCreate() override { AjustarGUI(); }
  void OnFirstFrame() override;
  void AjustarGUI();

 private:
  Sequence Continuar();
};

}  // namespace rc
