#pragma once
// Sound as scripts see it: clips by resource path, sound sources on objects,
// and the global listener volume. The headless backend keeps the state (what
// plays, where, how loud) so tests can read it; a device backend mixes the
// same state to a sound card.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime.h"
#include "platform/script.h"

namespace rc {

// Mono samples in [-1, 1].
struct AudioClip {
  std::string path;
  int sample_rate = 22050;
  std::vector<float> samples;
  float length() const { return samples.empty() ? 0.0f : static_cast<float>(samples.size()) / sample_rate; }
};

// Clips live in one library for the whole process, registered by content.
void RegisterClip(std::shared_ptr<const AudioClip> clip);
std::shared_ptr<const AudioClip> FindClip(std::string_view path);

// Listener volume 0..1 scales everything heard (0 while paused).
float ListenerVolume();
void SetListenerVolume(float volume);

class SoundSource : public Script {
 public:
  std::string clip;          // resource path; "" = none
  float volume = 1.0f;       // 0..1
  float pitch = 1.0f;        // playback speed factor
  bool loop = false;
  bool mute = false;
  bool play_on_create = false;

  void Play();               // from the start (or the set position)
  void Stop();
  void Pause();
  bool playing() const { return playing_; }
  // Playback position in seconds of the clip.
  float time() const { return time_; }
  void set_time(float seconds);
  // Plays a clip once over whatever plays, without touching the source's clip.
  void PlayOneShot(std::string_view clip_path, float volume_scale = 1.0f);

  struct OneShot {
    std::string clip;
    float volume;
    float started_at;  // unscaled time
  };
  // One-shots started since creation (tests and the mixer read them).
  const std::vector<OneShot>& one_shots() const { return one_shots_; }

  void OnCreate() override;
  // Advances playback by `seconds` of real time (the backend calls this).
  void Advance(float seconds);

 private:
  bool playing_ = false;
  float time_ = 0.0f;
  std::vector<OneShot> one_shots_;
};

// The headless backend: advances every source each frame.
std::unique_ptr<System> MakeHeadlessAudio(Runtime& runtime);

}  // namespace rc
