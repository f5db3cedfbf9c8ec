/*
 * Notes which button a touch began on and, on the first frame without touches, starts the sequence
 * that leads to the matching scene. A finger that slides off before lifting still confirms its
 * choice, because only the start is tested.
 */
#include "career/escena_alerta_borrar_datos.h"

#include "gui/boton_menu.h"
#include "platform/game.h"
#include "platform/object.h"
#include "state/escenas.h"
#include "state/variables_globales.h"

namespace rc {

void EscenaAlertaBorrarDatos::OnCreate() {
  efecto_sonido_boton = object().GetScript<SoundSource>();
}

void EscenaAlertaBorrarDatos::OnFrame() {
  for (const Touch& t : Touches()) {
    if (t.phase != TouchState::Began) continue;
    input_position = t.position;
    if (TocaBoton(boton_yes, input_position)) {
      boton_yes_pulsado = true;
    } else if (TocaBoton(boton_not, input_position)) {
      boton_not_pulsado = true;
    }
  }
  if (HayToques()) return;
  if (boton_yes_pulsado) {
    // The reset travels as a callback instead of running here, since this branch is reached again
    // on later frames; cargando_escena is shared with both sequences.
    StartSequence(CargarEscenaTrasClic(cargando_escena, efecto_sonido_boton, std::string(escenas::kSeleccionCoche),
                                       [this] {
                                         VariablesGlobales::ReiniciarCampeonato();
                                         if (Object* o = gui_loading.get()) o->SetActive(true);
                                       }));
  } else if (boton_not_pulsado) {
    StartSequence(CargarEscenaTrasClic(cargando_escena, efecto_sonido_boton, std::string(escenas::kMenuPrincipal)));
  }
}

}  // namespace rc
