#pragma once
// The menu background music: one object that outlives the scenes, plays its
// loop at half volume, and is muted while the menus' music flag is down (in
// a race). A scene that brings another gives way to the one playing.
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/handle.h"
#include "platform/script.h"

namespace rc {

class MusicaFondo : public Script {
 public:
  static constexpr std::string_view kTag = "ObjetoMusicaFondo";
  static constexpr float kVolumen = 0.5f;

  std::string sound_clip;               // editor: resource path of the music
  ScriptRef<SoundSource> sound_source;  // the object's own source, added when it has none

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace rc
