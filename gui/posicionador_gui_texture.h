#pragma once
// Re-places its image every frame from its fractions (for laying a screen out
// while it runs) and copies them into the parameter script beside it.
#include "platform/screen_image.h"

namespace rc {

class ParametrosGUITexture;

class PosicionadorGUITexture : public Script {
 public:
  float posicion_x = 0.0f;  // fractions of W and H (editor)
  float posicion_y = 0.0f;
  float escala_x = 0.0f;    // both fractions of W (editor)
  float escala_y = 0.0f;
  int posicion_z = 0;       // depth (editor)
  ScriptRef<ParametrosGUITexture> script_parametros_gui_texture;
  ScriptRef<ScreenImage> este_guitexture;

  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace rc
