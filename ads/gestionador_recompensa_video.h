#pragma once
// The pre-race screen's video offer: its button asks "AdVideo" for the
// video; once the reward is earned the offer gives way to its confirmation
// and the coming stage's experience is doubled.
#include <string>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class GestionadorRecompensaVideo : public Script {
 public:
  ScriptRef<ScreenImage> boton_ver_video;
  std::string textura_activado;     // a video can be offered
  std::string textura_desactivado;  // the last request found no video ready
  bool boton_ver_video_pulsado = false;
  Vec2 input_position{0.0f};
  ObjectRef HUD_recompensa_efectuada;    // inactive at start
  ObjectRef HUD_informacion_recompensa;
  bool recompensa_mas_experiencia = false;  // the reward doubles experience only when on
  ObjectRef ad_video;

  void OnCreate() override;
  void OnFrame() override;

  // The picture only: the button stays pressable.
  void EstablecerTexturaBotonDesactivado(bool b);
  Sequence Recompensar();
  void ControlOnOverBotones();

 private:
  void VerVideo();
};

}  // namespace rc
