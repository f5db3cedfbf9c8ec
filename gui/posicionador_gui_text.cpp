/*
 * Reapplies the fractions every frame, so edits show at once, and mirrors them into the parameter
 * script if there is one.
 */
#include "gui/posicionador_gui_text.h"

#include "gui/parametros_gui_text.h"
#include "gui/reglas_colocacion.h"
#include "platform/object.h"

namespace rc {

void PosicionadorGUIText::OnFirstFrame() {
  este_guitext = object().GetScript<ScreenLabel>();
  script_parametros_gui_text = object().GetScript<ParametrosGUIText>();
}

void PosicionadorGUIText::OnFrame() {
  ColocarTexto(*este_guitext, {posicion_x, posicion_y, size_fuente}, &posicion_z);
  // The depth is not copied: that script has no field for it.
  if (auto* p = script_parametros_gui_text.get()) {
    p->SetPosicion_X(posicion_x);
    p->SetPosicion_Y(posicion_y);
    p->SetSizeFuente(size_fuente);
  }
}

}  // namespace rc
