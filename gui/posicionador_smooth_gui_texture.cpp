#include "gui/posicionador_smooth_gui_texture.h"

#include <algorithm>

#include "platform/game.h"
#include "platform/object.h"

namespace rc {

Sequence PosicionadorSmoothGUITexture::Iniciar() {
  este_guitexture = object().GetScript<ScreenImage>();
  if (diferencia_escala) CalcularDiferenciaEscala();
  if (texto_boton) texto_boton->SetActive(false);
  co_await Wait(kEsperaInicial);
  if (activar_sonido_movimiento_individual) {
    if (auto* sonido = sonido_desplazamiento_botones.get()) sonido->PlayOneShot(sonido->clip, 1.0f);
  }
  posicionar_guitexture = true;
  if (aparecer_texto_despues_movimiento) {
    co_await Wait(kEsperaTexto);
    if (texto_boton) texto_boton->SetActive(true);
  }
}

// Centres a wider button over a narrower target: half the width difference
// off each side, used on both axes.
void PosicionadorSmoothGUITexture::CalcularDiferenciaEscala() {
  const ScreenImage* destino = objetivo_guitexture_smooth.get();
  if (destino == nullptr) {  // nothing to centre on
    diferencia = 0.0f;
    return;
  }
  const float propia = este_guitexture->rect.width;
  const float objetivo = destino->rect.width;
  diferencia = propia != objetivo ? (propia - objetivo) * 0.5f : 0.0f;
}

void PosicionadorSmoothGUITexture::OnFrame() {
  if (!posicionar_guitexture || !object().active_in_hierarchy()) return;
  // Without a target there is nowhere to slide to: the button stays put.
  const ScreenImage* objetivo = objetivo_guitexture_smooth.get();
  ScreenImage* propia = este_guitexture.get();
  if (objetivo == nullptr || propia == nullptr) return;
  const Vec2 meta(objetivo->rect.x - diferencia, objetivo->rect.y - diferencia);
  const Vec2 actual(propia->rect.x, propia->rect.y);
  const float t = std::clamp(smooth * FrameDuration(), 0.0f, 1.0f);
  vector_objetivo = actual + (meta - actual) * t;
  propia->rect.x = vector_objetivo.x;
  propia->rect.y = vector_objetivo.y;
}

}  // namespace rc
