#pragma once
// A panel of four car-characteristic bars (top speed, acceleration, grip,
// braking) that grow from nothing every time the panel is shown, and the
// placement of its text background on top of its bars background. For the
// menus that show a car.
#include <array>

#include "platform/handle.h"
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class BarrasEstadoCoche : public Script {
 public:
  std::array<ScriptRef<ScreenLabel>, 4> array_guitex_hud_numerico_barras_estado;  // editor
  ScriptRef<ScreenImage> fondo_barra_velocidad_maxima_coche;                      // editor: a bar's full length
  ScriptRef<ScreenImage> barra_velocidad_maxima_coche, barra_aceleracion_coche, barra_agarre_coche,
      barra_frenada_coche;  // editor
  float factor_conversion = 0.0f;  // pixels per percent
  float smooth = 2.0f;
  bool escalar_barras = false;

  void OnFirstFrame() override;
  void OnEnable() override;
  void OnFrame() override;

  void ReescalarBarras();
  void EstablecerHUDNumericoBarrasEstadoCoche();

 private:
  void AnchoCero();
};

class PosicionadorBarrasEstadoCoche : public Script {
 public:
  ScriptRef<ScreenImage> fondo_barras, fondo_texto;  // editor

  void OnCreate() override;
};

}  // namespace rc
