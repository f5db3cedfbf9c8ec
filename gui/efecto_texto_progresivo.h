#pragma once
// Grows its label from font size 0 to its designed size each time the label
// is shown.
#include "platform/screen_image.h"

namespace rc {

class EfectoTextoProgresivo : public Script {
 public:
  float size_fuente_definitiva = 0.0f;  // the label's font size at creation
  float smooth = 100.0f;                // font-size points per second (editor)
  bool iniciar_progresion = false;
  ScriptRef<ScreenLabel> gui_text;
  float aux = 0.0f;                     // the growing size

  void OnCreate() override;
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace rc
