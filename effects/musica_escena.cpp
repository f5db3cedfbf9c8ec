/*
 * Waits in a sequence, starts the sibling source, and then lets OnFrame raise the volume.
 */
#include "effects/musica_escena.h"

#include "platform/game.h"
#include "platform/object.h"

namespace rc {

void MusicaEscena::OnFirstFrame() {
  este_audio_source = object().GetScript<SoundSource>();
  StartSequence(IniciarAudio());
}

Sequence MusicaEscena::IniciarAudio() {
  co_await Wait(retardo_desde_inicio_escena);
  if (SoundSource* s = este_audio_source.get()) {
    s->volume = volumen_inicio;
    s->Play();
  }
  // OnFrame does nothing until this is set, so the fade cannot begin during the delay.
  audio_iniciado = true;
}

void MusicaEscena::OnFrame() {
  SoundSource* s = este_audio_source.get();
  if (!audio_iniciado || s == nullptr) return;
  // Adding the frame's duration keeps the fade equally fast at any frame rate.
  if (s->volume < volumen_final) s->volume += FrameDuration();
}

}  // namespace rc
