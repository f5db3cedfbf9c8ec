/*
 * Shows the stored pilot's name and turns taps on two buttons into scene changes. OnFrame
 * remembers a button when a touch begins on it and acts once no touches are left. Both routes end
 * in CargarEscena, which plays them through the shared click-and-load sequence.
 */
#include "menus/barra_menu.h"

#include "gui/boton_menu.h"
#include "platform/game.h"
#include "platform/object.h"
#include "state/claves.h"
#include "state/escenas.h"
#include "state/valores_guardados.h"

namespace rc {

void BarraMenu::OnFirstFrame() {
  if (nombre_piloto) nombre_piloto->text = valores_guardados::LeerTexto(Settings(), claves::kNombrePiloto, "---");
  efecto_sonido_boton = object().GetScript<SoundSource>();
  // A destination set beforehand is kept; only an empty one gets the main menu.
  if (escena_menu_principal.empty()) escena_menu_principal = std::string(escenas::kMenuPrincipal);
}

void BarraMenu::OnFrame() {
  for (const Touch& t : Touches()) {
    if (t.phase != TouchState::Began) continue;
    input_position = t.position;
    if (TocaBoton(boton_establecer_nombre, input_position)) {
      boton_establecer_nombre_pulsado = true;
    } else if (BotonActivo(boton_menu_principal) && TocaBoton(boton_menu_principal, input_position)) {
      boton_menu_principal_pulsado = true;
    }
  }
  if (HayToques()) return;
  // With both buttons pressed, the name entry wins.
  if (boton_establecer_nombre_pulsado) {
    CargarEscena(std::string(escenas::kIntroducirNombre));
  } else if (boton_menu_principal_pulsado) {
    AccionesBotonMenuPrincipal();
  }
}

void BarraMenu::SetNombrePiloto(const std::string& n) {
  if (nombre_piloto) nombre_piloto->text = n;
}

void BarraMenu::AccionesBotonMenuPrincipal() {
  // Elsewhere the label is not stored, so the "---" shown for a missing name is not written as
  // one.
  if (ActiveScene() == escenas::kIntroducirNombre && nombre_piloto) {
    Settings().SetString(claves::kNombrePiloto, nombre_piloto->text);
  }
  CargarEscena(escena_menu_principal);
}

void BarraMenu::CargarEscena(std::string escena) {
  StartSequence(CargarEscenaTrasClic(cargando_escena, efecto_sonido_boton, std::move(escena)));
}

}  // namespace rc
