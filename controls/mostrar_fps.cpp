/*
 * Sums the rate of each frame and, whenever the interval runs out, publishes the mean as text and
 * starts again. Two clocks are used: game time for the interval, real time for the rates.
 */
#include "controls/mostrar_fps.h"

#include <fmt/format.h>

#include "platform/game.h"

namespace rc {

void MostrarFPS::OnCreate() {
  const int W = ScreenWidth();
  Ancho_Pantalla = static_cast<float>(W);
  Ancho_GUI_FRAMES = static_cast<float>(W / 5);
  Alto_GUI_FRAMES = static_cast<float>(W / 35);
  Posicion_X_FRAMES = 0.5f * static_cast<float>(W) - 0.5f * Ancho_GUI_FRAMES;
  Posicion_Y_FRAMES = 0.95f * static_cast<float>(ScreenHeight());
}

void MostrarFPS::OnFirstFrame() { timeleft = updateInterval; }

void MostrarFPS::OnFrame() {
  timeleft -= FrameDuration();
  const float real = UnscaledFrameDuration();
  // Skips the division for a zero-length frame. Frames of 0.02 s and 0.01 s add 50 and 100, shown
  // as 75.00.
  if (real > 0.0f) accum += 1.0f / real;
  ++frames;
  if (timeleft <= 0.0f) {
    timeleft = updateInterval;
    Frames = fmt::format("{:.2f}", accum / static_cast<float>(frames));
    accum = 0.0f;
    frames = 0;
  }
}

void MostrarFPS::OnGuiPass() {
  ImmediateGui& gui = Gui();
  gui.UseTheme(&MiSkin);
  MiSkin.label.text_color = Color{0, 0, 0, 1};
  MiSkin.label.font_size = ScreenWidth() / 40;
  gui.Label(PixelRect{Posicion_X_FRAMES, Posicion_Y_FRAMES, Ancho_GUI_FRAMES, Alto_GUI_FRAMES}, "FPS : " + Frames);
}

}  // namespace rc
