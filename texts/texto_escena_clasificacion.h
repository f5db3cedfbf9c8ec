#pragma once
// Gives the main-menu caption of the standings screen its text in the
// catalogue's current language.
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class TextoEscenaClasificacion : public Script {
 public:
  ScriptRef<ScreenLabel> guitext_boton_menu_principal;

  void OnFirstFrame() override;
  void EstablecerTexto();
};

}  // namespace rc
