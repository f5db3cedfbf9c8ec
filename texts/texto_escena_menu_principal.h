#pragma once
// Captions of the main menu. The championship button reads "new" or
// "continue" by the stored championship state.
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class TextoEscenaMenuPrincipal : public Script {
 public:
  ScriptRef<ScreenLabel> guitext_boton_clasificacion_mundial;
  ScriptRef<ScreenLabel> guitext_boton_continuar_mundial;
  // The other buttons of the menu.
  ScriptRef<ScreenLabel> guitext_boton_salir;
  ScriptRef<ScreenLabel> guitext_boton_logros;
  ScriptRef<ScreenLabel> guitext_boton_nombre;
  ScriptRef<ScreenLabel> guitext_boton_seleccion_idioma;

  void OnFirstFrame() override { EstablecerTexto(); }
  void EstablecerTexto();
};

}  // namespace rc
