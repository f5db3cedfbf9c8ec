#pragma once
// Lays out the nine touch zones of the race for the chosen control mode and,
// in steering-wheel mode, turns the drawn wheel with the car's front wheels.
// The driving controller reads the zones by name and hit-tests the touches.
#include "platform/gui.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class Controles : public Script {
 public:
  // Touch zones, set by the scene (objects "ControlACELERADOR" ... "ControlMITAD_INFERIOR").
  ScriptRef<ScreenImage> boton_acelerador;
  ScriptRef<ScreenImage> boton_frenar;
  ScriptRef<ScreenImage> boton_izquierda;
  ScriptRef<ScreenImage> boton_derecha;
  ScriptRef<ScreenImage> boton_mitad_izquierda;
  ScriptRef<ScreenImage> boton_mitad_derecha;
  ScriptRef<ScreenImage> boton_mitad_izquierda_volante;
  ScriptRef<ScreenImage> boton_mitad_derecha_volante;
  ScriptRef<ScreenImage> boton_mitad_inferior;
  ScriptRef<Wheel> collider_rueda_direccion_player;
  std::string textura_volante = "GUI/Volante";
  // Drawn wheel, immediate-GUI coordinates (top-left origin, y down).
  Vec2 centro{0.0f};
  float posicion_x_hud_volante = 0.0f;
  float posicion_y_hud_volante = 0.0f;
  float ancho_hud_volante = 0.0f;
  float alto_hud_volante = 0.0f;
  PixelRect encuadre;
  float giro_volante_gui = 0.0f;
  Mat3 matrix_backup{1.0f};

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnGuiPass() override;

  void ActualizarControles(int i);
  void SituarControles();
  void CalcularPosicionesVolante();
  void DesactivarControles() {}
};

}  // namespace rc
