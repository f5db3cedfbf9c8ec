#pragma once
// The frame-rate counter: "FPS : " and the average of the frames' rates over
// the last half second of game time, centred near the bottom edge. While the
// game is paused the interval does not run, so the value is held.
#include <string>

#include "platform/gui.h"
#include "platform/script.h"

namespace rc {

class MostrarFPS : public Script {
 public:
  float updateInterval = 0.5f;
  float accum = 0.0f;
  int frames = 0;
  float timeleft = 0.0f;
  std::string Frames;
  float Ancho_Pantalla = 0, Ancho_GUI_FRAMES = 0, Alto_GUI_FRAMES = 0, Posicion_X_FRAMES = 0, Posicion_Y_FRAMES = 0;
  GuiTheme MiSkin;  // editor

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnGuiPass() override;
};

}  // namespace rc
