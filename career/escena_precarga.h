#pragma once
// The pre-race screen: arriving advances the championship's race number;
// it offers the rewarded video (its own group) and a continue button, which
// shows the loading panel with the stage's title and picture for two
// seconds and then loads the stage's circuit.
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/handle.h"
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class EscenaPrecarga : public Script {
 public:
  ScriptRef<ScreenLabel> guitext_nombre_circuito;
  ScriptRef<ScreenImage> gui_circuito;
  std::vector<std::string> array_imagenes_circuitos;  // one picture per stage
  int numero_carrera_actual = 0;                       // counted from 1
  ObjectRef gui_cargando_circuito;
  ObjectRef video_recompensa;
  ScriptRef<ScreenImage> boton_continuar;
  bool boton_continuar_pulsado = false;
  ScriptRef<SoundSource> sonido_boton;
  Vec2 input_position{0.0f};
  bool cargando_escena = false;
  // The screen's title, the stage of the championship about to be raced.
  ScriptRef<ScreenLabel> guitext_etapa;

  static constexpr float kEsperaCarga = 2.0f;  // seconds the loading panel shows

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  void EstablecerImagenCircuito();
  void ControlOnOverBotones();
  Sequence Continuar();
};

}  // namespace rc
