/*
 * Lowers the image by half its height, so its middle, not its bottom edge, meets the label's
 * offset.
 */
#include "gui/posicionador_gui_texture_relativo_gui_text.h"

#include "platform/object.h"

namespace rc {

void PosicionadorGUITextureRelativoGUIText::OnFirstFrame() {
  este_guitexture = object().GetScript<ScreenImage>();
  este_guitexture->rect.y = etiqueta->pixel_offset.y - 0.5f * este_guitexture->rect.height;
}

}  // namespace rc
