#include "gui/posicionador_menu_resultado_etapa_mundial.h"

#include "gui/apilar_filas.h"
#include "platform/game.h"

namespace rc {

void PosicionadorMenuResultadoEtapaMundial::OnCreate() {
  separacion = 0.006f * static_cast<float>(ScreenHeight());
  ApilarFilas(fondos_izquierda, separacion, 6);
  ApilarFilas(fondos_derecha, separacion, -1);  // the right column has no wider gap
}

}  // namespace rc
