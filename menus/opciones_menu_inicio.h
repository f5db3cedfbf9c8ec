#pragma once
// Two small buttons of the main menu beside its six: the control options
// screen and the game's presentation (credits). They follow the same press,
// slide-off and release rules, and leave through the main menu's own
// scene load, so one load at a time holds for all of its buttons.
#include "platform/handle.h"
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class EscenaMenuInicio;

class OpcionesMenuInicio : public Script {
 public:
  bool boton_opciones_control_pulsado = false;
  bool boton_presentacion_pulsado = false;
  ScriptRef<ScreenImage> boton_opciones_control;
  ScriptRef<ScreenImage> boton_presentacion;
  ScriptRef<ScreenLabel> guitext_boton_opciones_control;
  ScriptRef<ScreenLabel> guitext_boton_presentacion;
  ScriptRef<EscenaMenuInicio> escena_menu_inicio;
  Vec2 input_position{0.0f};

  void OnFirstFrame() override { AjustarGUI(); }
  void OnFrame() override;
  void AjustarGUI();
  void ControlOnOverBotones();
};

}  // namespace rc
