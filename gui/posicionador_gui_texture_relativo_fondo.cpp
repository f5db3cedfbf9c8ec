/*
 * Adds half the height difference to the background's y: heights 100 and 40 with y = 300 give 330.
 */
#include "gui/posicionador_gui_texture_relativo_fondo.h"

#include "platform/object.h"

namespace rc {

void PosicionadorGUITextureRelativoFondo::OnCreate() {
  este_guitexture = object().GetScript<ScreenImage>();
  const PixelRect& fondo = fondo_guitexture->rect;
  este_guitexture->rect.y = (fondo.height - este_guitexture->rect.height) * 0.5f + fondo.y;
}

}  // namespace rc
