/*
 * Settles in OnCreate which music object survives, then sets up and starts its source at the first
 * frame and updates only the mute flag after that.
 */
#include "effects/musica_fondo.h"

#include "platform/game.h"
#include "platform/object.h"
#include "state/variables_globales.h"

namespace rc {

void MusicaFondo::OnCreate() {
  KeepAcrossScenes(object());
  if (FindAllByTag(kTag).size() > 1) {
    Destroy(object());  // the music that came first plays on
    return;
  }
  if (!sound_source) sound_source = object().GetScript<SoundSource>();
  if (!sound_source) {
    SoundSource& s = object().AddScript<SoundSource>();
    s.spatial = false;
    sound_source = object().GetScript<SoundSource>();
  }
}

void MusicaFondo::OnFirstFrame() {
  SoundSource* s = sound_source.get();
  // Keeps an object that gave way in OnCreate from starting its music.
  if (s == nullptr || object().being_destroyed()) return;
  s->volume = kVolumen;
  if (!sound_clip.empty()) s->clip = sound_clip;
  s->loop = true;
  if (!s->playing()) s->Play();
}

void MusicaFondo::OnFrame() {
  // Muted, not stopped, so the loop need not be started again when the flag returns.
  if (SoundSource* s = sound_source.get()) s->mute = !VariablesGlobales::reproducir_musica_menus;
}

}  // namespace rc
