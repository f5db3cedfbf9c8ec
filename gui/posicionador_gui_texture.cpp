/*
 * Reapplies the fractions every frame, so edits show at once, and mirrors them into the parameter
 * script if there is one.
 */
#include "gui/posicionador_gui_texture.h"

#include "gui/parametros_gui_texture.h"
#include "gui/reglas_colocacion.h"
#include "platform/object.h"

namespace rc {

void PosicionadorGUITexture::OnFirstFrame() {
  este_guitexture = object().GetScript<ScreenImage>();
  script_parametros_gui_texture = object().GetScript<ParametrosGUITexture>();
}

void PosicionadorGUITexture::OnFrame() {
  ColocarImagen(*este_guitexture, {posicion_x, posicion_y, escala_x, escala_y, posicion_z});
  // The depth is copied too, unlike in the text version, because ParametrosGUITexture stores and
  // applies one.
  if (auto* p = script_parametros_gui_texture.get()) {
    p->SetPosicion_X(posicion_x);
    p->SetPosicion_Y(posicion_y);
    p->SetPosicion_Z(posicion_z);
    p->SetEscala_X(escala_x);
    p->SetEscala_Y(escala_y);
  }
}

}  // namespace rc
