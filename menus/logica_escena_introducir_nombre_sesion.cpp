/*
 * Handles the main-menu button in the order press, hover, release, and saves the name as part of
 * an accepted release. The text itself lives in the text field's script; this class only reads it
 * at that moment, so nothing typed is stored while the player is still editing.
 */
#include "menus/logica_escena_introducir_nombre_sesion.h"

#include "gui/boton_menu.h"
#include "menus/logica_textfield_introducir_nombre.h"
#include "platform/game.h"
#include "state/claves.h"
#include "state/escenas.h"
#include "state/nombre_piloto.h"

namespace rc {

void LogicaEscenaIntroducirNombreSesion::OnFrame() {
  for (const Touch& t : Touches()) {
    if (t.phase != TouchState::Began) continue;
    input_position = t.position;
    // No new press is taken once a load has started, which also keeps the name from being stored
    // again by a second tap.
    if (!cargando_escena && BotonActivo(boton_menu_principal) && TocaBoton(boton_menu_principal, input_position)) {
      PulsarBoton(boton_menu_principal, boton_menu_principal_pulsado);
    }
  }
  ControlOnOverBotones();
  for (const Touch& t : Touches()) {
    if (t.phase != TouchState::Ended) continue;
    input_position = t.position;
    if (!boton_menu_principal_pulsado) continue;
    // A release that does not count leaves both the stored name and the scene alone.
    if (!SoltarBoton(boton_menu_principal, boton_menu_principal_pulsado, input_position)) continue;
    // The name is written before the load begins. Without a bound text field the stored name stays
    // as it was, and the main menu is still loaded.
    if (script_introducir_nombre_sesion) {
      // As typed: spaces, quotes and any letters kept; an empty name too.
      Settings().SetString(claves::kNombrePiloto,
                           nombre_piloto::Limpiar(script_introducir_nombre_sesion->GetTextoTextfield()));
    }
    CargarEscena(std::string(escenas::kMenuPrincipal));
  }
}

void LogicaEscenaIntroducirNombreSesion::ActivarSonidoBoton() { SonarClic(sonido_boton); }

void LogicaEscenaIntroducirNombreSesion::ControlOnOverBotones() {
  for (const Touch& t : Touches()) {
    input_position = t.position;
    QuitarHover({&boton_menu_principal}, input_position);
  }
}

void LogicaEscenaIntroducirNombreSesion::CargarEscena(std::string escena) {
  StartSequence(CargarEscenaTrasClic(cargando_escena, sonido_boton, std::move(escena)));
}

}  // namespace rc
