#pragma once
// The pre-race screen's captions: the video offer's explanation, the
// double-experience confirmation and the continue button.
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class TextoEscenaPreviaPartida : public Script {
 public:
  ScriptRef<ScreenLabel> guitext_info_ver_video;
  ScriptRef<ScreenLabel> guitext_experiencia_x2;
  ScriptRef<ScreenLabel> guitext_boton_continuar;

  void OnFirstFrame() override;
};

}  // namespace rc
