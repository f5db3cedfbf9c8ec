/*
 * Splits the leftover height evenly, once at creation: an image 200 high on a 720 screen gets y =
 * 260.
 */
#include "gui/posicionador_gui_texture_centrado.h"

#include "platform/game.h"
#include "platform/object.h"

namespace rc {

void PosicionadorGUITextureCentrado::OnCreate() {
  este_guitexture = object().GetScript<ScreenImage>();
  este_guitexture->rect.y = (static_cast<float>(ScreenHeight()) - este_guitexture->rect.height) * 0.5f;
}

}  // namespace rc
