#pragma once
// Race read-outs (speed, gear, time, lap and position) and the short race
// messages that fade in over a background, stay, and fade out. Sits on
// "GameLogic" beside the race director.
#include <cstdint>
#include <string>

#include "platform/handle.h"
#include "platform/screen_image.h"
#include "platform/script.h"
#include "platform/sequence.h"

namespace rc {

class Cronometro;
class GameLogic;
class ControlCochePlayer;

class GUICarrera : public Script {
 public:
  static constexpr float kPasoAlpha = 0.01f;  // per physics tick

  ScriptRef<ScreenLabel> guitext_mensaje;  // editor
  ScriptRef<ScreenImage> fondo_mensaje;    // editor
  ObjectRef minimap_rallycross;            // editor
  bool aumentar_alpha = false;
  bool disminuir_alpha = false;
  float duracion_mensaje = 0.0f;  // seconds fully shown
  ObjectRef objeto_gamelogic;
  ScriptRef<Cronometro> script_cronometro;
  ScriptRef<GameLogic> script_gamelogic;
  ScriptRef<ControlCochePlayer> script_control_coche_player;
  ScriptRef<ScreenLabel> hud_velocimetro, hud_marchas, hud_crono, hud_lap_y_posicion;  // editor
  ObjectRef player;
  int marcha_actual = 1;  // gear index last written to hud_marchas
  // What the speed and lap labels last showed: their texts are remade only
  // when the figures change or something else wrote the label (building
  // them each frame was most of the overlay's cost).
  int velocidad_mostrada = -1;
  int vuelta_mostrada = -1, posicion_mostrada = -1;
  std::string texto_velocidad, texto_vuelta;

  void MostrarNuevoMensaje(const std::string& msj, float t);
  void DesactivarMinimaps();
  Sequence DisminuirAlpha(float t);
  void AjustarGUI();

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsTick() override;

 private:
  std::uint32_t mensaje_ = 0;  // bumped per message, so a stale wait does not cut a newer one short
};

}  // namespace rc
