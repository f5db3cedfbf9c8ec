/*
 * Runs the main menu's buttons in two steps: a touch that begins on a button marks it pressed, and
 * a touch that ends releases it and, if it is still over the button, loads its scene. OnFrame
 * handles new touches first, then the hover pass, then the ended ones. The pressed flags carry the
 * state between frames, and scene changes go through CargarEscena.
 */
#include "menus/escena_menu_inicio.h"

#include "gui/boton_menu.h"
#include "platform/game.h"
#include "platform/object.h"
#include "state/escenas.h"
#include "state/variables_globales.h"

namespace rc {

void EscenaMenuInicio::OnCreate() {
  // A paused race (time stopped, sound off) or a rewarded one ends here.
  VariablesGlobales::reproducir_musica_menus = true;
  // Time scale and volume outlive a scene, so without these two calls the menu would stay frozen
  // and silent after a paused race.
  SetTimeScale(1.0f);
  SetListenerVolume(1.0f);
  VariablesGlobales::recompensa_mas_experiencia = false;
}

void EscenaMenuInicio::OnFrame() {
  for (const Touch& t : Touches()) {
    if (t.phase != TouchState::Began) continue;
    input_position = t.position;
    // One touch presses at most one button: the first hit in this chain.
    if (TocaBoton(boton_continuar_mundial, input_position)) {
      PulsarBoton(boton_continuar_mundial, boton_continuar_mundial_pulsado);
    } else if (TocaBoton(boton_clasificacion_mundial, input_position)) {
      PulsarBoton(boton_clasificacion_mundial, boton_clasificacion_mundial_pulsado);
    } else if (BotonActivo(boton_salir) && TocaBoton(boton_salir, input_position)) {
      PulsarBoton(boton_salir, boton_salir_pulsado);
    } else if (TocaBoton(boton_logros, input_position)) {
      PulsarBoton(boton_logros, boton_logros_pulsado);
    } else if (TocaBoton(boton_nombre, input_position)) {
      PulsarBoton(boton_nombre, boton_nombre_pulsado);
    } else if (TocaBoton(boton_seleccion_idioma, input_position)) {
      PulsarBoton(boton_seleccion_idioma, boton_seleccion_idioma_pulsado);
    }
  }
  ControlOnOverBotones();
  for (const Touch& t : Touches()) {
    if (t.phase != TouchState::Ended) continue;
    input_position = t.position;
    // The first pressed button in this order takes the release.
    const auto soltar = [&](bool& pulsado, const ScriptRef<ScreenImage>& boton, std::string_view escena) {
      // Flag and opacity are reset before the position is tested, so lifting the finger elsewhere
      // cancels the press.
      pulsado = false;
      PonerAlfa(boton, kAlfaReposo);
      if (TocaBoton(boton, input_position)) CargarEscena(std::string(escena));
    };
    // The flags are not tied to a finger. With two buttons pressed, the first lift settles the
    // earlier one in this chain, wherever it happens, and the next lift settles the other.
    if (boton_continuar_mundial_pulsado) {
      soltar(boton_continuar_mundial_pulsado, boton_continuar_mundial, escenas::kSeleccionCoche);
    } else if (boton_clasificacion_mundial_pulsado) {
      soltar(boton_clasificacion_mundial_pulsado, boton_clasificacion_mundial, escenas::kClasificacion);
    } else if (boton_salir_pulsado) {
      Quit();  // wherever the finger is lifted
    } else if (boton_logros_pulsado) {
      soltar(boton_logros_pulsado, boton_logros, escenas::kLogros);
    } else if (boton_nombre_pulsado) {
      soltar(boton_nombre_pulsado, boton_nombre, escenas::kIntroducirNombre);
    } else if (boton_seleccion_idioma_pulsado) {
      soltar(boton_seleccion_idioma_pulsado, boton_seleccion_idioma, escenas::kIdioma);
    }
  }
}

void EscenaMenuInicio::ControlOnOverBotones() {
  for (const Touch& t : Touches()) {
    input_position = t.position;
    // Each touch is passed with all six buttons, whichever one it began on.
    QuitarHover({&boton_clasificacion_mundial, &boton_continuar_mundial, &boton_salir, &boton_logros, &boton_nombre,
                 &boton_seleccion_idioma},
                input_position);
  }
}

void EscenaMenuInicio::CargarEscena(std::string escena) {
  // The loading panel is shown by a callback handed to the sequence, not at the moment of this
  // call.
  StartSequence(CargarEscenaTrasClic(cargando_escena, sonido_boton, std::move(escena), [this] {
    if (gui_loading) gui_loading->SetActive(true);
  }));
}

}  // namespace rc
