/*
 * Puts the selected main-menu caption on its label at the first frame, or whenever EstablecerTexto
 * is called.
 */
#include "texts/texto_escena_seleccion_circuitos.h"

#include "texts/texto_juego.h"

namespace rc {

void TextoEscenaSeleccionCircuitos::OnFirstFrame() { EstablecerTexto(); }

void TextoEscenaSeleccionCircuitos::EstablecerTexto() {
  if (ScreenLabel* l = guitext_boton_menu_principal.get()) l->text = TextoJuego::boton_menu_principal;
}

}  // namespace rc
