/*
 * Works downwards, each background placed from the one above, so the order of the assignments
 * matters. With y counted upwards, height 1080, a speed background of 100 and a time background of
 * 80, the gap is 10 and their y values are 970 and 880.
 */
#include "controls/posicionador_hud_escena_juego.h"

#include "platform/game.h"

namespace rc {

void PosicionadorHUDEscenaJuego::OnCreate() {
  ScreenImage* velocidad = fondo_velocidad.get();
  ScreenImage* tiempo = fondo_tiempo.get();
  ScreenImage* lap = fondo_lap.get();
  // All three are needed; otherwise nothing moves, the gear label included.
  if (velocidad == nullptr || tiempo == nullptr || lap == nullptr) return;
  const float H = static_cast<float>(ScreenHeight());
  separacion = 0.1f * velocidad->rect.height;
  velocidad->rect.y = H - velocidad->rect.height - separacion;
  tiempo->rect.y = velocidad->rect.y - tiempo->rect.height - separacion;
  // By the time background's height, as the read-outs were laid out.
  lap->rect.y = tiempo->rect.y - tiempo->rect.height - separacion;
  if (ScreenLabel* marcha = guitext_marcha.get()) {
    marcha->pixel_offset.y = velocidad->rect.y + 0.5f * velocidad->rect.height - separacion;
  }
}

}  // namespace rc
