#pragma once
// The name screen typed through the device's on-screen keyboard: the large
// label follows the keyboard's text, cut to ten characters, and the save
// button (acting once every finger is up) stores it and returns to the main
// menu.
#include <memory>
#include <string>

#include "menus/teclado_pantalla.h"
#include "platform/audio.h"
#include "platform/gui.h"
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class EscenaIntroducirNombre : public Script {
 public:
  std::shared_ptr<TecladoPantalla> texto_teclado;  // opened in the first frame
  bool boton_guardar_configuracion_pulsado = false;
  ScriptRef<ScreenLabel> guitext_boton_guardar_configuracion;
  ScriptRef<ScreenImage> boton_guardar_configuracion;
  GuiTheme mi_skin;
  ScriptRef<ScreenLabel> nombre_piloto_grande;
  ScriptRef<SoundSource> efecto_sonido_boton;  // on the script's own object
  Vec2 input_position{0.0f};
  bool cargando_escena = false;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void AjustarGUI();
  void EstablecerParametrosOnGUI();
  void CargarEscena(std::string escena);
};

}  // namespace rc
