/*
 * Animates four bars through one flag: while escalar_barras is set, OnFrame draws every bar
 * towards a common length, and ReescalarBarras empties them so that the growth starts over. The
 * target comes from the background's width, which OnFirstFrame reads; until then factor_conversion
 * is 0 and so is the target.
 */
#include "controls/barras_estado_coche.h"

#include "platform/game.h"

namespace rc {

void BarrasEstadoCoche::OnFirstFrame() {
  // A background 400 pixels wide gives 4 pixels per percent, so the bars head for 200.
  if (const ScreenImage* fondo = fondo_barra_velocidad_maxima_coche.get()) factor_conversion = fondo->rect.width / 100.0f;
  AnchoCero();
  escalar_barras = true;
}

void BarrasEstadoCoche::OnEnable() { ReescalarBarras(); }

void BarrasEstadoCoche::ReescalarBarras() {
  escalar_barras = true;
  AnchoCero();
}

void BarrasEstadoCoche::AnchoCero() {
  for (auto* b : {&barra_velocidad_maxima_coche, &barra_aceleracion_coche, &barra_agarre_coche, &barra_frenada_coche}) {
    if (ScreenImage* bar = b->get()) bar->rect.width = 0.0f;
  }
}

void BarrasEstadoCoche::OnFrame() {
  if (!escalar_barras) return;
  // Every bar approaches half the background's length.
  const float objetivo = factor_conversion * 50.0f;
  // The clamp stops a long frame from overshooting: with smooth at 2, a 0.1 s frame covers a fifth
  // of the remaining distance, and one of 0.5 s or more lands on the target.
  const float t = Clamp01(smooth * FrameDuration());
  for (auto* b : {&barra_velocidad_maxima_coche, &barra_aceleracion_coche, &barra_agarre_coche, &barra_frenada_coche}) {
    if (ScreenImage* bar = b->get()) bar->rect.width = Lerp(bar->rect.width, objetivo, t);
  }
}

void BarrasEstadoCoche::EstablecerHUDNumericoBarrasEstadoCoche() {
  const char* textos[] = {"+- 150 K/h", "4 seg", "5.5 t", "50 mts"};
  for (std::size_t i = 0; i < 4; ++i) {
    if (ScreenLabel* l = array_guitex_hud_numerico_barras_estado[i].get()) l->text = textos[i];
  }
}

void PosicionadorBarrasEstadoCoche::OnCreate() {
  ScreenImage* barras = fondo_barras.get();
  ScreenImage* texto = fondo_texto.get();
  if (barras != nullptr && texto != nullptr) texto->rect.y = barras->rect.y + barras->rect.height;
}

}  // namespace rc
