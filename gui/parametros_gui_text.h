#pragma once
// Places its label once, at creation, from the stored fractions, and switches
// off a live placer beside it so that the placement stays as it was.
#include "platform/screen_image.h"

namespace rc {

class ParametrosGUIText : public Script {
 public:
  float posicion_x = 0.0f;   // fractions of W, H and W (editor)
  float posicion_y = 0.0f;
  float size_fuente = 0.0f;
  ScriptRef<ScreenLabel> este_guitext;

  void OnCreate() override;

  void SetPosicion_X(float p) { posicion_x = p; }
  void SetPosicion_Y(float p) { posicion_y = p; }
  void SetSizeFuente(float s) { size_fuente = s; }
};

}  // namespace rc
