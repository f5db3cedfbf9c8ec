/*
 * Sets the text once, on its first frame, and does nothing when the object carries no label.
 */
#include "menus/gui_loading.h"

#include "platform/object.h"
#include "platform/screen_image.h"
#include "texts/texto_juego.h"

namespace rc {

void GUILoading::OnFirstFrame() {
  if (ScriptRef<ScreenLabel> l = object().GetScript<ScreenLabel>()) l->text = TextoJuego::cargando;
}

}  // namespace rc
