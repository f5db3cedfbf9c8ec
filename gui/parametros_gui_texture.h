#pragma once
// Places its image once, at creation, from the stored fractions, and switches
// off a live placer beside it so that the placement stays as it was.
#include "platform/screen_image.h"

namespace rc {

class ParametrosGUITexture : public Script {
 public:
  float posicion_x = 0.0f;  // fractions of W and H (editor)
  float posicion_y = 0.0f;
  int posicion_z = 0;       // depth (editor)
  float escala_x = 0.0f;    // both fractions of W (editor)
  float escala_y = 0.0f;
  ScriptRef<ScreenImage> este_guitexture;

  void OnCreate() override;

  void SetPosicion_X(float p) { posicion_x = p; }
  void SetPosicion_Y(float p) { posicion_y = p; }
  void SetPosicion_Z(int p) { posicion_z = p; }
  void SetEscala_X(float e) { escala_x = e; }
  void SetEscala_Y(float e) { escala_y = e; }
};

}  // namespace rc
