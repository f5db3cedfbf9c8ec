/*
 * Runs one button through three steps in each frame: a press sets its flag, hover handling
 * follows, and a release acts only while the flag is set. Both touch loops run in the same frame,
 * so a press and a release seen together are still taken in that order.
 */
#include "menus/logica_comun_escenas_menus.h"

#include "gui/boton_menu.h"
#include "platform/game.h"
#include "state/escenas.h"

namespace rc {

void LogicaComunEscenasMenus::OnFrame() {
  for (const Touch& t : Touches()) {
    if (t.phase != TouchState::Began) continue;
    input_position = t.position;
    // Refuses new presses during a scene load, so a second tap cannot start another.
    if (!cargando_escena && BotonActivo(boton_menu_principal) && TocaBoton(boton_menu_principal, input_position)) {
      PulsarBoton(boton_menu_principal, boton_menu_principal_pulsado);
    }
  }
  ControlOnOverBotones();
  for (const Touch& t : Touches()) {
    if (t.phase != TouchState::Ended) continue;
    input_position = t.position;
    if (!boton_menu_principal_pulsado) continue;
    // SoltarBoton decides from the release position whether the press counts; when it returns
    // false the player stays on this screen.
    if (SoltarBoton(boton_menu_principal, boton_menu_principal_pulsado, input_position)) CargarEscena(std::string(escenas::kMenuPrincipal));
  }
}

void LogicaComunEscenasMenus::ControlOnOverBotones() {
  for (const Touch& t : Touches()) {
    input_position = t.position;
    QuitarHover({&boton_menu_principal}, input_position);
  }
}

void LogicaComunEscenasMenus::CargarEscena(std::string escena) {
  StartSequence(CargarEscenaTrasClic(cargando_escena, sonido_boton, std::move(escena)));
}

}  // namespace rc
