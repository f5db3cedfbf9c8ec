#pragma once
// The promotion screen: a banner for the maker's other games, which opens
// its web page, and the way on to the main menu.
#include <string>

#include "platform/audio.h"
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class LogicaEscenaPromocion : public Script {
 public:
  ScriptRef<ScreenImage> boton_menu_principal;
  bool boton_menu_principal_pulsado = false;
  ScriptRef<ScreenLabel> guitext_boton_menu_principal;  // set by the scene
  ScriptRef<ScreenImage> boton_promocional;
  bool boton_promocional_pulsado = false;
  ScriptRef<SoundSource> sonido_boton;
  Vec2 input_position{0.0f};
  bool cargando_escena = false;
  std::string url_android;  // settings of the build
  std::string url_ios;      // kept for other builds; not opened here

  void OnFrame() override;
  void ControlOnOverBotones();
  void CargarEscena(std::string escena);
};

}  // namespace rc
