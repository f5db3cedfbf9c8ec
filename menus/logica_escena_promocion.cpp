/*
 * Runs two buttons through press, hover and release in each frame, with one flag each to link a
 * release to its press. The main-menu button goes on to another scene, while the banner hands its
 * address to the platform and leaves the scene running. The main-menu button is tested first in
 * both loops, so it wins when the two overlap or are held together.
 */
#include "menus/logica_escena_promocion.h"

#include "gui/boton_menu.h"
#include "platform/game.h"
#include "state/escenas.h"

namespace rc {

void LogicaEscenaPromocion::OnFrame() {
  for (const Touch& t : Touches()) {
    if (t.phase != TouchState::Began) continue;
    input_position = t.position;
    if (cargando_escena) continue;
    if (BotonActivo(boton_menu_principal) && TocaBoton(boton_menu_principal, input_position)) {
      PulsarBoton(boton_menu_principal, boton_menu_principal_pulsado);
    } else if (BotonActivo(boton_promocional) && TocaBoton(boton_promocional, input_position)) {
      // Only the flag is set here, without PulsarBoton, and the banner is not among the buttons
      // given to QuitarHover.
      boton_promocional_pulsado = true;
    }
  }
  ControlOnOverBotones();
  for (const Touch& t : Touches()) {
    if (t.phase != TouchState::Ended) continue;
    input_position = t.position;
    if (boton_menu_principal_pulsado) {
      if (SoltarBoton(boton_menu_principal, boton_menu_principal_pulsado, input_position)) CargarEscena(std::string(escenas::kMenuPrincipal));
    } else if (boton_promocional_pulsado) {
      // Does not touch cargando_escena, so the screen goes on accepting presses afterwards.
      if (SoltarBoton(boton_promocional, boton_promocional_pulsado, input_position)) OpenUrl(url_android);
    }
  }
}

void LogicaEscenaPromocion::ControlOnOverBotones() {
  for (const Touch& t : Touches()) {
    input_position = t.position;
    QuitarHover({&boton_menu_principal}, input_position);
  }
}

void LogicaEscenaPromocion::CargarEscena(std::string escena) {
  StartSequence(CargarEscenaTrasClic(cargando_escena, sonido_boton, std::move(escena)));
}

}  // namespace rc
