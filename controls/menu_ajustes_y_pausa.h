#pragma once
// The settings button of the race screen: pressing it pauses the race (time
// stopped, listener silent), hides the HUD, the minimap and the race
// controls and shows the settings page: two sliders, the steering assist,
// restore defaults, the sound and music switches, the control modes, and
// continue or abandon. Continue hands the sliders and the assist to the
// player's car, which stores them. Actions run on the first frame with no
// finger on the screen, one per frame, so a held finger does nothing.
#include <array>
#include <string>
#include <vector>

#include "platform/gui.h"
#include "platform/handle.h"
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class Controles;
class GestionSonidosEscena;
class ParametrosCoche;

class MenuAjustes_Y_Pausa : public Script {
 public:
  float ajuste_sensibilidad_controles = 0.0f;
  float ajuste_input_frenos = 0.0f;
  bool ayuda_direccion_activada = false;
  bool mostrar_menu_ajustes = false;
  float ancho_area = 0, alto_area = 0, pos_x_area = 0, pos_y_area = 0;
  GuiTheme mi_skin;
  bool boton_menu_ajustes_pulsado = false;
  bool boton_abandonar_pulsado = false;
  bool boton_continuar_pulsado = false;
  bool boton_ayuda_direccion_pulsado = false;
  bool boton_restaurar_pulsado = false;
  bool boton_sonido_motor_pulsado = false;
  bool boton_sonido_musica_pulsado = false;
  std::vector<bool> array_botones_seleccion_control_pulsado;  // by mode value
  // Editor references.
  ScriptRef<ScreenImage> boton_sonido_motor, boton_sonido_musica;
  ScriptRef<ScreenImage> marcar_silenciar_sonido_motor, marcar_silenciar_sonido_musica;
  ScriptRef<ScreenImage> boton_cambio_camara;
  ScriptRef<ScreenImage> boton_menu_ajustes;
  ScriptRef<ScreenImage> boton_abandonar, boton_continuar;
  ScriptRef<ScreenImage> boton_ayuda_direccion;
  ScriptRef<ScreenImage> boton_restaurar;
  std::array<ScriptRef<ScreenImage>, 4> array_botones_seleccion_control;  // by mode value
  ScriptRef<ScreenLabel> guitext_boton_abandonar, guitext_boton_continuar;
  ScriptRef<ScreenImage> gui_seleccion_ayuda_direccion;
  ObjectRef textos;
  ScriptRef<ScreenLabel> guitext_ayuda_direccion, guitext_restaurar_configuracion;
  ScriptRef<ScreenImage> fondo_oscuro;
  ObjectRef controles;
  ObjectRef grupo_hud;
  ObjectRef minimap_rallycross;
  std::array<ScriptRef<ScreenImage>, 4> array_marcas_seleccion_seleccion_controles;  // by mode value
  ScriptRef<GestionSonidosEscena> script_gestion_sonidos;
  ScriptRef<ParametrosCoche> script_parametros_coche;
  ScriptRef<Controles> script_controles;
  ObjectRef player;
  Vec2 input_position{0.0f};
  bool cargando_escena = false;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnGuiPass() override;

  void EstablecerParametrosOnGUI();
  void AjustarGUI();
  void CargarEscena(const std::string& escena);

 private:
  void LeerTouches();
  void EjecutarAccion();
  void AbrirMenu();
  void CerrarMenu();
  void SeleccionarControl();
  void MostrarMarcaControl(int modo);
};

}  // namespace rc
