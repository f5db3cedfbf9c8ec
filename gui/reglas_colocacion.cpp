/*
 * Turns fractions into pixels with the screen size read at each call; both rules also set the
 * object's local scale to zero.
 */
#include "gui/reglas_colocacion.h"

#include "platform/game.h"
#include "platform/object.h"

namespace rc {

void ColocarTexto(ScreenLabel& label, const FraccionesTexto& f, const int* posicion_z) {
  const float w = static_cast<float>(ScreenWidth());
  const float h = static_cast<float>(ScreenHeight());
  // The cast truncates: 0.03 of a 1280 width is 38.4, so the font size is 38.
  label.font_size = static_cast<int>(f.size_fuente * w);
  // Giving a depth also resets the local x and y to 0.
  if (posicion_z != nullptr) label.object().set_local_position(Vec3(0.0f, 0.0f, static_cast<float>(*posicion_z)));
  label.object().set_local_scale(Vec3(0.0f));
  label.pixel_offset.x = f.posicion_x * w;
  label.pixel_offset.y = f.posicion_y * h;
}

void ColocarImagen(ScreenImage& image, const FraccionesImagen& f) {
  const float w = static_cast<float>(ScreenWidth());
  const float h = static_cast<float>(ScreenHeight());
  image.object().set_local_position(Vec3(0.0f, 0.0f, static_cast<float>(f.posicion_z)));
  image.object().set_local_scale(Vec3(0.0f));
  image.rect.width = f.escala_x * w;
  // Uses w, not h: scales 0.1 and 0.05 at width 1280 give 128 by 64 whatever the screen height.
  image.rect.height = f.escala_y * w;
  image.rect.x = f.posicion_x * w;
  image.rect.y = f.posicion_y * h;
}

}  // namespace rc
