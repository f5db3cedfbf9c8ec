/*
 * Rewrites the image's alpha every frame from a base captured once.
 */
#include "gui/iluminacion_periodica_gui_texture.h"

#include "gui/iluminacion_periodica.h"
#include "platform/object.h"

namespace rc {

void IluminacionPeriodicaGUITexture::OnFirstFrame() {
  elemento_ = object().GetScript<ScreenImage>();
  // Must be taken before OnFrame writes alpha, or the pulse would feed on itself.
  intensidad_inicial = elemento_->color.a;
}

void IluminacionPeriodicaGUITexture::OnFrame() {
  elemento_->color.a = AlfaPulso(intensidad_inicial, rango, velocidad);
}

}  // namespace rc
