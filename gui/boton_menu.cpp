/*
 * Takes a menu button from touch to scene change: pressing sets the caller's flag and dims the
 * image, releasing undoes both and tells whether the action should run. The pressed and loading
 * flags belong to the callers; nothing is stored here. Empty button or sound references are
 * skipped.
 */
#include "gui/boton_menu.h"

#include "platform/game.h"
#include "platform/object.h"

namespace rc {

bool BotonActivo(const ScriptRef<ScreenImage>& boton) {
  return boton && boton->object().active_in_hierarchy();
}

bool TocaBoton(const ScriptRef<ScreenImage>& boton, Vec2 punto) { return boton && boton->HitTest(punto); }

bool TocaRectangulo(const ScriptRef<ScreenImage>& boton, Vec2 punto) { return boton && boton->rect.Contains(punto); }

void PonerAlfa(const ScriptRef<ScreenImage>& boton, float alfa) {
  if (ScreenImage* b = boton.get()) b->color.a = alfa;
}

void PulsarBoton(const ScriptRef<ScreenImage>& boton, bool& pulsado) {
  pulsado = true;
  PonerAlfa(boton, kAlfaPulsado);
}

bool SoltarBoton(const ScriptRef<ScreenImage>& boton, bool& pulsado, Vec2 punto) {
  pulsado = false;
  // Restored before the hit test, so a finger that slid off still leaves the button at rest.
  PonerAlfa(boton, kAlfaReposo);
  return TocaBoton(boton, punto);
}

void QuitarHover(std::initializer_list<const ScriptRef<ScreenImage>*> botones, Vec2 punto) {
  for (const ScriptRef<ScreenImage>* b : botones) {
    if (!TocaBoton(*b, punto)) PonerAlfa(*b, kAlfaReposo);
  }
}

bool HayToques() { return !Touches().empty(); }

float DuracionClip(const ScriptRef<SoundSource>& sonido) {
  const SoundSource* s = sonido.get();
  if (s == nullptr || s->clip.empty()) return 0.0f;
  const std::optional<ClipShape> shape = FindClipShape(s->clip);
  return shape ? shape->length() : 0.0f;
}

void SonarClic(const ScriptRef<SoundSource>& sonido) {
  if (SoundSource* s = sonido.get(); s != nullptr && !s->clip.empty()) s->PlayOneShot(s->clip, 1.0f);
}

// The sound, name and callback are taken by value, so the coroutine keeps its own copies across
// the wait; the flag is a reference and must outlive it.
Sequence CargaEscenaTrasClic::operator()(bool& cargando_escena, ScriptRef<SoundSource> sonido, std::string escena,
                                         std::function<void()> al_empezar) const {
  if (cargando_escena) co_return;
  // Set before the wait so that a second tap ends at the check above.
  cargando_escena = true;
  SonarClic(sonido);
  if (al_empezar) al_empezar();
  co_await Wait(DuracionClip(sonido));
  LoadScene(escena);
}

}  // namespace rc
