#pragma once
// Re-places its label every frame from its fractions (for laying a screen out
// while it runs) and copies them into the parameter script beside it.
#include "platform/screen_image.h"

namespace rc {

class ParametrosGUIText;

class PosicionadorGUIText : public Script {
 public:
  float posicion_x = 0.0f;   // fractions of W, H and W (editor)
  float posicion_y = 0.0f;
  float size_fuente = 0.0f;
  ScriptRef<ParametrosGUIText> script_parametros_gui_text;
  int posicion_z = 0;        // depth (editor)
  ScriptRef<ScreenLabel> este_guitext;

  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace rc
