#pragma once
// The main-menu button that screens without buttons of their own (stage
// result, standings, trophies, circuit selection) leave through.
#include <string>

#include "platform/audio.h"
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class LogicaComunEscenasMenus : public Script {
 public:
  ScriptRef<ScreenImage> boton_menu_principal;
  bool boton_menu_principal_pulsado = false;
  ScriptRef<ScreenLabel> guitext_boton_menu_principal;  // bound by the scene's binder
  ScriptRef<SoundSource> sonido_boton;
  Vec2 input_position{0.0f};
  bool cargando_escena = false;

  void OnFrame() override;
  void ControlOnOverBotones();
  void CargarEscena(std::string escena);
};

}  // namespace rc
