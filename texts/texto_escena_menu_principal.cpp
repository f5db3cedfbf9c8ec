/*
 * Binds the main menu's labels from the selected copies, choosing the championship caption by a
 * stored number.
 */
#include "texts/texto_escena_menu_principal.h"

#include "platform/game.h"
#include "state/claves.h"
#include "state/valores_guardados.h"
#include "texts/texto_juego.h"

namespace rc {

namespace {

// An unset reference is skipped, so a scene may leave out a label without breaking the others.
void Poner(const ScriptRef<ScreenLabel>& l, const std::string& texto) {
  if (ScreenLabel* p = l.get()) p->text = texto;
}

}  // namespace

void TextoEscenaMenuPrincipal::EstablecerTexto() {
  Poner(guitext_boton_clasificacion_mundial, TextoJuego::boton_clasificacion_campeonato_de_rally);
  // Any other state keeps the caption the scene gave the button.
  switch (valores_guardados::LeerEntero(Settings(), claves::kEstadoMundial, 0)) {
    // States 0 and 2 both offer a new championship; only state 1 offers to continue.
    case 0:
    case 2:
      Poner(guitext_boton_continuar_mundial, TextoJuego::boton_nuevo_campeonato_de_rally);
      break;
    case 1:
      Poner(guitext_boton_continuar_mundial, TextoJuego::boton_continuar_campeonato_de_rally);
      break;
    default:
      break;
  }
  Poner(guitext_boton_salir, TextoJuego::boton_salir);
  Poner(guitext_boton_logros, TextoJuego::boton_logros);
  Poner(guitext_boton_nombre, TextoJuego::nombre);
  Poner(guitext_boton_seleccion_idioma, TextoJuego::boton_idioma);
}

}  // namespace rc
