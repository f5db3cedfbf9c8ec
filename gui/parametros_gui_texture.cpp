/*
 * Applies the stored fractions to the image once, through the same rule the live placer uses.
 */
#include "gui/parametros_gui_texture.h"

#include "gui/posicionador_gui_texture.h"
#include "gui/reglas_colocacion.h"
#include "platform/object.h"

namespace rc {

void ParametrosGUITexture::OnCreate() {
  este_guitexture = object().GetScript<ScreenImage>();
  ColocarImagen(*este_guitexture, {posicion_x, posicion_y, escala_x, escala_y, posicion_z});
  // Left enabled, the placer would overwrite this placement with its own fractions.
  if (auto live = object().GetScript<PosicionadorGUITexture>()) live->set_enabled(false);
}

}  // namespace rc
