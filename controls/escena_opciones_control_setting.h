#pragma once
// The control options screen: three picture buttons for the control
// schemes, a mark on the chosen one, a one-line description and a save
// button. The choice is kept as the integer control mode the race reads,
// so the race drives with what the player saved.
#include <string>

#include "platform/audio.h"
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class EscenaOpcionesControlSetting : public Script {
 public:
  // Schemes shown on this screen, and the tilt mode chosen elsewhere.
  static constexpr const char* kBotones0 = "Botones_0";
  static constexpr const char* kBotones1 = "Botones_1";
  static constexpr const char* kVolante = "Volante";
  static constexpr const char* kAcelerometro = "Acelerometro";

  ScriptRef<ScreenImage> boton_control_botones_0;
  ScriptRef<ScreenImage> boton_control_botones_1;
  ScriptRef<ScreenImage> boton_control_volante_joystick;
  bool boton_control_botones_0_pulsado = false;
  bool boton_control_botones_1_pulsado = false;
  bool boton_control_volante_joystick_pulsado = false;
  bool boton_guardar_configuracion_pulsado = false;
  ScriptRef<ScreenLabel> guitext_boton_guardar_configuracion;
  ScriptRef<ScreenImage> boton_guardar_configuracion;
  ScriptRef<ScreenImage> simbolo_activo_buttons_0;
  ScriptRef<ScreenImage> simbolo_activo_buttons_1;
  ScriptRef<ScreenImage> simbolo_activo_joystick;
  ScriptRef<ScreenLabel> info_control;
  ScriptRef<SoundSource> efecto_sonido_boton;  // on the script's own object
  Vec2 input_position{0.0f};
  bool cargando_escena = false;
  std::string control_seleccionado;  // the scheme shown

  void OnCreate() override;
  void OnFrame() override;
  void AjustarGUI();
  void EstablecerTextoInfo();
  void MostrarSimboloBotonesActivos();
  void CargarEscena(std::string escena);

  // The scheme of a stored control mode ("" for none), and back (-1 for none).
  static std::string EsquemaDeModo(int modo);
  static int ModoDeEsquema(const std::string& esquema);
};

}  // namespace rc
