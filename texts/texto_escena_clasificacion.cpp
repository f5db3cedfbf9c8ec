/*
 * Copies the catalogue's selected main-menu caption into its label on the first frame, skipping an
 * unset reference.
 */
#include "texts/texto_escena_clasificacion.h"

#include "texts/texto_juego.h"

namespace rc {

void TextoEscenaClasificacion::OnFirstFrame() { EstablecerTexto(); }

void TextoEscenaClasificacion::EstablecerTexto() {
  if (ScreenLabel* l = guitext_boton_menu_principal.get()) l->text = TextoJuego::boton_menu_principal;
}

}  // namespace rc
