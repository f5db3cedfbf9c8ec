#pragma once
// The name screen's main-menu button, which also stores the typed name.
#include <string>

#include "platform/audio.h"
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class LogicaTextfieldIntroducirNombre;

class LogicaEscenaIntroducirNombreSesion : public Script {
 public:
  ScriptRef<ScreenImage> boton_menu_principal;
  bool boton_menu_principal_pulsado = false;
  ScriptRef<ScreenLabel> guitext_boton_menu_principal;  // set by the scene
  ScriptRef<ScreenLabel> titulo;                        // set by the scene
  ScriptRef<SoundSource> sonido_boton;
  Vec2 input_position{0.0f};
  bool cargando_escena = false;
  ScriptRef<LogicaTextfieldIntroducirNombre> script_introducir_nombre_sesion;

  void OnFrame() override;
  void AjustarGUI() {}
  void ActivarSonidoBoton();
  void ControlOnOverBotones();
  void CargarEscena(std::string escena);
};

}  // namespace rc
