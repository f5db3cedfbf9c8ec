#pragma once
// A scene's own music: after a delay from the scene's start it begins at a
// low volume and fades in to its final volume at 1.0 volume per second.
#include "platform/audio.h"
#include "platform/handle.h"
#include "platform/script.h"
#include "platform/sequence.h"

namespace rc {

class MusicaEscena : public Script {
 public:
  float retardo_desde_inicio_escena = 0.0f;  // editor, s
  float volumen_inicio = 0.0f;               // editor
  float volumen_final = 1.0f;                // editor
  bool audio_iniciado = false;
  ScriptRef<SoundSource> este_audio_source;  // the sibling source

  void OnFirstFrame() override;
  void OnFrame() override;
  Sequence IniciarAudio();
};

}  // namespace rc
