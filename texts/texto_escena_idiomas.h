#pragma once
// Captions of the language screen: the main-menu button in the current
// language, each language's name in its own fixed form.
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class TextoEscenaIdiomas : public Script {
 public:
  ScriptRef<ScreenLabel> guitext_boton_menu_principal;
  ScriptRef<ScreenLabel> guitext_boton_spanish;
  ScriptRef<ScreenLabel> guitext_boton_english;
  ScriptRef<ScreenLabel> guitext_titulo;  // the screen's title

  void OnFirstFrame() override { EstablecerTexto(); }
  void EstablecerTexto();
};

}  // namespace rc
