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
      boton_menu_principal_pulsado = true;
      PonerAlfa(boton_menu_principal, kAlfaPulsado);
    } else if (BotonActivo(boton_promocional) && TocaBoton(boton_promocional, input_position)) {
      boton_promocional_pulsado = true;
    }
  }
  ControlOnOverBotones();
  for (const Touch& t : Touches()) {
    if (t.phase != TouchState::Ended) continue;
    input_position = t.position;
    if (boton_menu_principal_pulsado) {
      boton_menu_principal_pulsado = false;
      PonerAlfa(boton_menu_principal, kAlfaReposo);
      if (TocaBoton(boton_menu_principal, input_position)) CargarEscena(std::string(escenas::kMenuPrincipal));
    } else if (boton_promocional_pulsado) {
      boton_promocional_pulsado = false;
      PonerAlfa(boton_promocional, kAlfaReposo);
      if (TocaBoton(boton_promocional, input_position)) OpenUrl(url_android);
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
