#pragma once
// The top bar of menu screens: the pilot's name, a button to the name
// entry and a main-menu button. Its buttons act when every finger is up,
// wherever they were lifted.
#include <string>

#include "platform/audio.h"
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class BarraMenu : public Script {
 public:
  bool boton_establecer_nombre_pulsado = false;
  bool boton_menu_principal_pulsado = false;
  ScriptRef<ScreenImage> boton_establecer_nombre;
  ScriptRef<ScreenImage> boton_menu_principal;
  ScriptRef<ScreenLabel> nombre_piloto;
  ScriptRef<SoundSource> efecto_sonido_boton;  // on the bar's own object
  Vec2 input_position{0.0f};
  bool cargando_escena = false;
  // Where the main-menu button leads. The bar is shown only on menu screens,
  // so it goes to the main menu rather than through the hand-over scene,
  // which would hand out a stage result again.
  std::string escena_menu_principal;

  void OnFirstFrame() override;
  void OnFrame() override;
  void SetNombrePiloto(const std::string& n);
  void AccionesBotonMenuPrincipal();
  void CargarEscena(std::string escena);
};

}  // namespace rc
