/*
 * Walks the rows once, hanging each present one below the last one placed.
 */
#include "gui/apilar_filas.h"

#include "platform/game.h"

namespace rc {

void ApilarFilas(const std::vector<ScriptRef<ScreenImage>>& filas, float separacion, int hueco_ancho_en) {
  ScreenImage* anterior = nullptr;
  for (std::size_t k = 0; k < filas.size(); ++k) {
    ScreenImage* fila = filas[k].get();
    if (fila == nullptr) continue;
    if (anterior == nullptr) {
      fila->rect.y = 0.85f * static_cast<float>(ScreenHeight());
    } else {
      const float hueco = static_cast<int>(k) == hueco_ancho_en ? 4.0f * separacion : separacion;
      // y is a row's bottom edge and grows upwards: under a row at 600, height 40 and gap 4 give
      // 556.
      fila->rect.y = anterior->rect.y - fila->rect.height - hueco;
    }
    anterior = fila;
  }
}

}  // namespace rc
