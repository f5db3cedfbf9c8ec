/*
 * Tracks a flag for each of two buttons through press, hover and release, and passes the chosen
 * scene to EscenaMenuInicio instead of loading it. This class holds no loading state of its own,
 * so the main menu's load is what must turn away a second request.
 */
#include "menus/opciones_menu_inicio.h"

#include "gui/boton_menu.h"
#include "menus/escena_menu_inicio.h"
#include "platform/game.h"
#include "state/escenas.h"
#include "texts/texto_juego.h"

namespace rc {

void OpcionesMenuInicio::AjustarGUI() {
  if (guitext_boton_opciones_control) guitext_boton_opciones_control->text = TextoJuego::boton_opciones_control;
  if (guitext_boton_presentacion) guitext_boton_presentacion->text = TextoJuego::boton_acerca_de;
}

void OpcionesMenuInicio::OnFrame() {
  for (const Touch& t : Touches()) {
    if (t.phase != TouchState::Began) continue;
    input_position = t.position;
    if (TocaBoton(boton_opciones_control, input_position)) {
      PulsarBoton(boton_opciones_control, boton_opciones_control_pulsado);
    } else if (TocaBoton(boton_presentacion, input_position)) {
      PulsarBoton(boton_presentacion, boton_presentacion_pulsado);
    }
  }
  ControlOnOverBotones();
  for (const Touch& t : Touches()) {
    if (t.phase != TouchState::Ended) continue;
    input_position = t.position;
    // Picks the button that this release settles. Control options come first, so if both are held,
    // one release ends that press and the next ends the other.
    bool* pulsado = boton_opciones_control_pulsado ? &boton_opciones_control_pulsado
                    : boton_presentacion_pulsado   ? &boton_presentacion_pulsado
                                                   : nullptr;
    if (pulsado == nullptr) continue;
    // Comparing the address tells which flag was picked, and from it the button and the scene
    // follow.
    const bool control = pulsado == &boton_opciones_control_pulsado;
    const ScriptRef<ScreenImage>& boton = control ? boton_opciones_control : boton_presentacion;
    *pulsado = false;
    // Restored before the position is tested, so a release outside the button also leaves it
    // looking unpressed.
    PonerAlfa(boton, kAlfaReposo);
    // Without a bound main menu the press simply ends and no scene is loaded.
    if (TocaBoton(boton, input_position) && escena_menu_inicio) {
      escena_menu_inicio->CargarEscena(std::string(control ? escenas::kOpcionesControl : escenas::kPresentacion));
    }
  }
}

void OpcionesMenuInicio::ControlOnOverBotones() {
  for (const Touch& t : Touches()) {
    input_position = t.position;
    QuitarHover({&boton_opciones_control, &boton_presentacion}, input_position);
  }
}

}  // namespace rc
