#pragma once
// Makes its ScreenLabel pulse: alpha swings by rango around its first-frame alpha.
#include "platform/screen_image.h"

namespace rc {

class IluminacionPeriodicaGUIText : public Script {
 public:
  float velocidad = 1.0f;          // radians per second of game time (editor)
  float rango = 0.0f;              // alpha amplitude (editor)
  float intensidad_inicial = 0.0f;

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  ScriptRef<ScreenLabel> elemento_;
};

}  // namespace rc
