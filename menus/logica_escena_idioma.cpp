/*
 * Treats the position of a frame in its list as the language number, so the order of the list
 * matters. A second list of the same length remembers which frames are being pressed, and it is
 * sized on the first frame. A release inside a pressed frame stores the language, switches the
 * catalogue and rewrites the texts on the spot, while SetIdiomaEstablecido is called only on
 * leaving. In each frame presses are handled first, then hover, then releases.
 */
#include "menus/logica_escena_idioma.h"

#include <algorithm>

#include "gui/boton_menu.h"
#include "platform/game.h"
#include "platform/object.h"
#include "state/escenas.h"
#include "state/variables_globales.h"
#include "texts/texto_escena_idiomas.h"
#include "texts/texto_juego.h"

namespace rc {

// Ignores an index past the end and an unbound entry, so callers may pass a language that has no
// frame.
void LogicaEscenaIdioma::MostrarBorde(std::size_t i, bool activo) {
  if (i < array_bordes_seleccion_idiomas.size() && array_bordes_seleccion_idiomas[i]) {
    array_bordes_seleccion_idiomas[i]->object().SetActive(activo);
  }
}

void LogicaEscenaIdioma::OnFirstFrame() {
  // Gives each frame a cleared flag; until this has run the list is empty and OnFrame finds no
  // frame to press.
  array_bordes_seleccion_idiomas_pulsados.assign(array_bordes_seleccion_idiomas.size(), false);
  // Another stored value leaves the frames and the catalogue as they are.
  const int idioma = VariablesGlobales::GetIdiomaSeleccionadoGuardado();
  if (idioma == 0 || idioma == 1) {
    MostrarBorde(static_cast<std::size_t>(idioma), true);
    // One minus the language is the other one: 0 gives 1 and 1 gives 0.
    MostrarBorde(static_cast<std::size_t>(1 - idioma), false);
    TextoJuego::EstablecerIdioma(idioma);
  }
}

void LogicaEscenaIdioma::OnFrame() {
  // The shorter length bounds both lists, so a frame added after the first frame is not looked up
  // among flags it does not have.
  const std::size_t n = std::min(array_bordes_seleccion_idiomas.size(), array_bordes_seleccion_idiomas_pulsados.size());
  for (const Touch& t : Touches()) {
    if (t.phase != TouchState::Began) continue;
    input_position = t.position;
    if (TocaBoton(boton_menu_principal, input_position) && !cargando_escena) {
      PulsarBoton(boton_menu_principal, boton_menu_principal_pulsado);
      // A touch that presses the button is not also tried against the frames behind it.
      continue;
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (!TocaRectangulo(array_bordes_seleccion_idiomas[i], input_position)) continue;
      array_bordes_seleccion_idiomas_pulsados[i] = true;
      PonerAlfa(array_bordes_seleccion_idiomas[i], kAlfaPulsado);
    }
  }
  ControlOnOverBotones();
  for (const Touch& t : Touches()) {
    if (t.phase != TouchState::Ended) continue;
    input_position = t.position;
    if (boton_menu_principal_pulsado) {
      if (SoltarBoton(boton_menu_principal, boton_menu_principal_pulsado, input_position)) {
        // Reached only when the release on the button counts; picking a language does not confirm
        // it by itself.
        VariablesGlobales::SetIdiomaEstablecido();
        CargarEscena(std::string(escenas::kMenuPrincipal));
      }
      // While the button is held, a release belongs to it, and pressed frames wait for a later
      // one.
      continue;
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (!array_bordes_seleccion_idiomas_pulsados[i]) continue;
      // The flag and the opacity go back to rest wherever the finger ended; only a release inside
      // the same frame goes on to pick the language.
      array_bordes_seleccion_idiomas_pulsados[i] = false;
      PonerAlfa(array_bordes_seleccion_idiomas[i], kAlfaReposo);
      if (TocaRectangulo(array_bordes_seleccion_idiomas[i], input_position)) {
        ActivarSonidoBoton();
        ActivarBordeSeleccionIdioma(static_cast<int>(i));
      }
    }
  }
}

void LogicaEscenaIdioma::ActivarBordeSeleccionIdioma(int indice) {
  // Hiding all the frames first leaves a single highlight, whichever language was shown before.
  for (std::size_t i = 0; i < array_bordes_seleccion_idiomas.size(); ++i) MostrarBorde(i, false);
  VariablesGlobales::SetIdiomaSeleccionadoGuardado(indice);
  TextoJuego::EstablecerIdioma(indice);
  // Called after the catalogue has been switched, so that the visible texts are set with the new
  // language in force.
  if (script_texto_escena_idiomas) script_texto_escena_idiomas->EstablecerTexto();
  if (indice >= 0) MostrarBorde(static_cast<std::size_t>(indice), true);
}

void LogicaEscenaIdioma::ControlOnOverBotones() {
  for (const Touch& t : Touches()) {
    input_position = t.position;
    QuitarHover({&boton_menu_principal}, input_position);
  }
}

void LogicaEscenaIdioma::ActivarSonidoBoton() { SonarClic(sonido_boton); }

void LogicaEscenaIdioma::CargarEscena(std::string escena) {
  StartSequence(CargarEscenaTrasClic(cargando_escena, sonido_boton, std::move(escena)));
}

}  // namespace rc
