/*
 * A press that starts on the banner is remembered across frames, so the link still opens if the
 * finger slides off before lifting.
 */
#include "menus/promocional_juegos.h"

#include "gui/boton_menu.h"
#include "platform/game.h"

namespace rc {

void PromocionalJuegos::OnFrame() {
  for (const Touch& t : Touches()) {
    if (t.phase != TouchState::Began) continue;
    input_position = t.position;
    if (TocaBoton(boton_promocional, input_position)) boton_promocional_pulsado = true;
  }
  if (HayToques() || !boton_promocional_pulsado) return;
  boton_promocional_pulsado = false;
  OpenUrl(link_android);
}

}  // namespace rc
