#pragma once
// The player's total experience in the top bar of menu screens, "EXP 750";
// a negative total shows in its own colour.
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class HUDDineroBarraSuperior : public Script {
 public:
  ScriptRef<ScreenLabel> guitext_experiencia;
  Color color_numeros_rojos{0.9f, 0.2f, 0.15f, 1.0f};
  Color color_normal{1.0f, 1.0f, 1.0f, 1.0f};

  void OnFirstFrame() override { ActualizarHUDExperiencia(); }
  void ActualizarHUDExperiencia();
};

}  // namespace rc
