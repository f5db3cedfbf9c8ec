#include "gui/efecto_texto_progresivo.h"

#include "platform/game.h"
#include "platform/object.h"

namespace rc {

void EfectoTextoProgresivo::OnCreate() {
  gui_text = object().GetScript<ScreenLabel>();
  size_fuente_definitiva = static_cast<float>(gui_text->font_size);
  gui_text->font_size = 0;
}

void EfectoTextoProgresivo::OnEnable() {
  if (auto* label = gui_text.get()) label->font_size = 0;
  aux = 0.0f;
  iniciar_progresion = true;
}

void EfectoTextoProgresivo::OnFirstFrame() { iniciar_progresion = true; }

void EfectoTextoProgresivo::OnFrame() {
  if (!iniciar_progresion) return;
  aux += smooth * FrameDuration();
  gui_text->font_size = static_cast<int>(aux);
  // Without a growth rate the text would stay invisible for good: it shows
  // at its size at once.
  if (smooth <= 0.0f || static_cast<float>(gui_text->font_size) >= size_fuente_definitiva) {
    gui_text->font_size = static_cast<int>(size_fuente_definitiva);
    iniciar_progresion = false;
    aux = 0.0f;
  }
}

}  // namespace rc
