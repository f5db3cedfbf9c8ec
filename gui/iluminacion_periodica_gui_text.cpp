/*
 * Rewrites the label's alpha every frame from a base captured once.
 */
#include "gui/iluminacion_periodica_gui_text.h"

#include "gui/iluminacion_periodica.h"
#include "platform/object.h"

namespace rc {

void IluminacionPeriodicaGUIText::OnFirstFrame() {
  elemento_ = object().GetScript<ScreenLabel>();
  // Must be taken before OnFrame writes alpha, or the pulse would feed on itself.
  intensidad_inicial = elemento_->color.a;
}

void IluminacionPeriodicaGUIText::OnFrame() {
  elemento_->color.a = AlfaPulso(intensidad_inicial, rango, velocidad);
}

}  // namespace rc
