#include "content/scenes/scene_music.h"

#include <string>

#include "content/sounds/music.h"
#include "effects/gestion_sonidos_escena.h"
#include "effects/musica_escena.h"
#include "effects/musica_fondo.h"
#include "platform/audio.h"
#include "platform/object.h"

namespace rc {

void BuildMenuMusic(Runtime& rt) {
  Object& o = rt.CreateObject("MusicaFondo");
  o.set_tag(std::string(MusicaFondo::kTag));
  o.AddScript<MusicaFondo>().sound_clip = std::string(kMenuMusicClip);
}

void BuildRaceSounds(Runtime& rt) {
  Object& musica = rt.CreateObject("MusicaCarrera");
  SoundSource& s = musica.AddScript<SoundSource>();
  s.clip = std::string(kRaceMusicClip);
  s.loop = true;
  s.spatial = false;
  MusicaEscena& escena = musica.AddScript<MusicaEscena>();
  // In after the start lights have begun, under the engines.
  escena.retardo_desde_inicio_escena = 1.5f;
  escena.volumen_inicio = 0.1f;
  escena.volumen_final = 0.4f;
  // The pause menu switches the music off at the race's first frame, which
  // ends the fade-in; switched on again it plays at this volume.
  s.volume = escena.volumen_final;

  if (Object* controles = rt.Find("Controles").get()) {
    controles->AddScript<GestionSonidosEscena>().musica_fondo = musica.ref();
  }
}

}  // namespace rc
