/*
 * Polls the settings store every frame and, once progress is not being saved and nothing is still
 * waiting to be written, builds one label in the lower-left corner with the store's reason. The
 * label pointer is the only state.
 */
#include "app/aviso_guardado.h"

#include <algorithm>

#include "platform/game.h"
#include "platform/quoted.h"
#include "platform/runtime.h"
#include "platform/settings_store.h"
#include "texts/texto_juego.h"

namespace rc {
namespace {

constexpr std::size_t kPorQueMax = 90;  // of the store's reason, which may name a long path
constexpr int kProfundidad = 900;       // above every menu and race picture

const char* const kAviso[2] = {"No se puede guardar el progreso", "Progress cannot be saved"};

}  // namespace

void AvisoGuardado::OnFrame() {
  // Set once and never cleared, so at most one label is made, and it keeps its first text even if
  // saving later recovers.
  if (texto_ != nullptr) return;
  SettingsStore& store = Settings();
  if (store.progress_saved() || store.unsaved() > 0) return;
  Runtime& rt = Runtime::Current();
  Object& o = rt.CreateObject("TextoAvisoGuardado", &object());
  o.set_local_position(Vec3(0.0f, 0.0f, static_cast<float>(kProfundidad)));
  ScreenLabel& l = o.AddScript<ScreenLabel>();
  // Keeps an out-of-range language index inside the two texts.
  const int idioma = std::clamp(TextoJuego::indice_idioma, 0, 1);
  l.text = std::string(kAviso[idioma]) + ": " + Escaped(store.save_problem(), kPorQueMax);
  // A 720-pixel height gives 18; below 400 the floor of 10 holds.
  l.font_size = std::max(10, rt.screen_height() / 40);
  l.anchor = TextAnchor::LowerLeft;
  l.pixel_offset = Vec2(rt.screen_height() * 0.02f, rt.screen_height() * 0.02f);
  l.color = Color{1.0f, 0.85f, 0.3f, 1.0f};
  texto_ = &l;
}

void CrearAvisoGuardado(Runtime& rt) {
  Object& o = rt.CreateObject("AvisoGuardado");
  o.AddScript<AvisoGuardado>();
  rt.KeepAcrossScenes(o);
}

}  // namespace rc
