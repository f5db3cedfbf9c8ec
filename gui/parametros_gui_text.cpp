/*
 * Applies the stored fractions to the label once, through the same rule the live placer uses.
 */
#include "gui/parametros_gui_text.h"

#include "gui/posicionador_gui_text.h"
#include "gui/reglas_colocacion.h"
#include "platform/object.h"

namespace rc {

void ParametrosGUIText::OnCreate() {
  este_guitext = object().GetScript<ScreenLabel>();
  // The null depth leaves the object's local position untouched.
  ColocarTexto(*este_guitext, {posicion_x, posicion_y, size_fuente}, nullptr);
  if (auto live = object().GetScript<PosicionadorGUIText>()) live->set_enabled(false);
}

}  // namespace rc
