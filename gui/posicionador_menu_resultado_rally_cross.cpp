/*
 * Stacks a single column with gaps taken from the screen height: 4.32 pixels at 720, four times
 * that above index 6.
 */
#include "gui/posicionador_menu_resultado_rally_cross.h"

#include "gui/apilar_filas.h"
#include "platform/game.h"

namespace rc {

void PosicionadorMenuResultadoRallyCross::OnCreate() {
  separacion = 0.006f * static_cast<float>(ScreenHeight());
  ApilarFilas(fondos_izquierda, separacion, 6);
}

}  // namespace rc
