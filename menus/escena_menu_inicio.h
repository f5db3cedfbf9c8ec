#pragma once
// The main menu. Arriving here puts the game back in its normal running
// state (time, sound, no reward carried over); six buttons lead to the
// championship, the standings, the trophies, the name, the language, or
// out of the game.
#include <string>

#include "platform/audio.h"
#include "platform/handle.h"
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class EscenaMenuInicio : public Script {
 public:
  bool boton_continuar_mundial_pulsado = false;
  bool boton_clasificacion_mundial_pulsado = false;
  bool boton_salir_pulsado = false;
  bool boton_logros_pulsado = false;
  bool boton_nombre_pulsado = false;
  bool boton_seleccion_idioma_pulsado = false;
  ScriptRef<ScreenImage> boton_clasificacion_mundial;
  ScriptRef<ScreenImage> boton_continuar_mundial;
  ScriptRef<ScreenImage> boton_salir;
  ScriptRef<ScreenImage> boton_logros;
  ScriptRef<ScreenImage> boton_nombre;
  ScriptRef<ScreenImage> boton_seleccion_idioma;
  ObjectRef gui_loading;  // inactive until a scene load starts
  ScriptRef<SoundSource> sonido_boton;
  Vec2 input_position{0.0f};
  bool cargando_escena = false;

  void OnCreate() override;
  void OnFrame() override;
  void ControlOnOverBotones();
  // The click, the loading label, then the scene; once per visit.
  void CargarEscena(std::string escena);
};

}  // namespace rc
