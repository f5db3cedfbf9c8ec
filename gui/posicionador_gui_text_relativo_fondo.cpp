/*
 * Sets the offset once, so the label does not follow a background that moves later.
 */
#include "gui/posicionador_gui_text_relativo_fondo.h"

#include "platform/object.h"

namespace rc {

void PosicionadorGUITextRelativoFondo::OnFirstFrame() {
  auto label = object().GetScript<ScreenLabel>();
  const PixelRect& fondo = fondo_guitexture->rect;
  label->pixel_offset.y = fondo.y + 0.5f * fondo.height;
}

}  // namespace rc
