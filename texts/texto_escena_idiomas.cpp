/*
 * Fills the language screen's labels, skipping each unset reference.
 */
#include "texts/texto_escena_idiomas.h"

#include "texts/texto_juego.h"

namespace rc {

void TextoEscenaIdiomas::EstablecerTexto() {
  if (guitext_boton_menu_principal) guitext_boton_menu_principal->text = TextoJuego::boton_menu_principal;
  // Literals outside the catalogue, so EstablecerIdioma cannot change these two names.
  if (guitext_boton_spanish) guitext_boton_spanish->text = "Spanish";
  if (guitext_boton_english) guitext_boton_english->text = "English";
  if (guitext_titulo) guitext_titulo->text = TextoJuego::boton_idioma;
}

}  // namespace rc
