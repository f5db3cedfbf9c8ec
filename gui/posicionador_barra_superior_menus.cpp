/*
 * Subtracts the bar's height because rect.y is its bottom edge.
 */
#include "gui/posicionador_barra_superior_menus.h"

#include "platform/game.h"

namespace rc {

void PosicionadorBarraSuperiorMenus::CorregirSituacionElementos() {
  fondo_barra->rect.y = static_cast<float>(ScreenHeight()) - fondo_barra->rect.height;
}

}  // namespace rc
