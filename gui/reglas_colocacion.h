#pragma once
// The two fraction rules shared by the placers and their parameter scripts:
// fractions of the screen size become pixels on a label or an image.
#include "platform/screen_image.h"

namespace rc {

struct FraccionesTexto {
  float posicion_x = 0, posicion_y = 0, size_fuente = 0;
};

struct FraccionesImagen {
  float posicion_x = 0, posicion_y = 0, escala_x = 0, escala_y = 0;
  int posicion_z = 0;
};

// Font size from the width, then the offset; the depth only when given (the
// parameter script leaves it to the scene).
void ColocarTexto(ScreenLabel& label, const FraccionesTexto& f, const int* posicion_z);
// Both sides scale with the width, so the image keeps its aspect ratio.
void ColocarImagen(ScreenImage& image, const FraccionesImagen& f);

}  // namespace rc
