/*
 * Computes the dial's square and its centre once, on the first frame, then turns engine speed into
 * an angle each frame and draws dial and needle from those values. Without an RPM script the
 * needle keeps its last angle.
 */
#include "controls/hud_analogico.h"

#include "platform/game.h"
#include "platform/object.h"
#include "vehicle/rpm.h"

namespace rc {

void HUDAnalogico::OnFirstFrame() {
  if (const Object* player = FindByTag("Player").get()) script_rpm = player->GetScript<RPM>();
  const float W = static_cast<float>(ScreenWidth());
  // Both sides come from the width, so the dial is square: 384 pixels on a 1920-wide screen.
  size_fondo = Vec2(W * porcentaje_size, W * porcentaje_size);
  rect_fondo = PixelRect{W - size_fondo.x, 0.0f, size_fondo.x, size_fondo.y};
  rect_aguja = rect_fondo;
  pivot = rect_aguja.Centre();
}

void HUDAnalogico::OnFrame() {
  // No smoothing of its own: RPM smooths the engine speed.
  if (const RPM* rpm = script_rpm.get()) angulo = rpm->GetRpm() * kGradosPorRpm;
}

void HUDAnalogico::OnGuiPass() {
  ImmediateGui& gui = Gui();
  gui.DrawTexture(rect_fondo, textura_fondo);
  const Mat3 saved = gui.matrix();
  // Applied after the dial is drawn, so only the needle turns; 6000 rpm gives 180 degrees.
  gui.RotateAroundPivot(angulo, pivot);
  gui.DrawTexture(rect_aguja, textura_aguja);
  gui.set_matrix(saved);
}

}  // namespace rc
