#pragma once
// Sound as scripts see it: clips by resource path, sound sources on objects,
// and the global listener volume. The headless backend keeps the state (what
// plays, where, how loud) so tests can read it; a device backend mixes the
// same state to a sound card.
//
// Time: a source plays in real (unscaled) time times its pitch, so sound goes
// on while the game is paused; the pause silences the listener instead.
//
// A source plays only while it is on (enabled, on an active object). Turning
// it off stops it, like destroying it; Play and PlayOneShot on a source that
// is off do nothing. Play before the creation hook (inside a build) starts
// the source when it is created.
//
// Sources belong to the main thread; the clip library and the listener
// volume may also be read from a mixing thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime.h"
#include "platform/script.h"

namespace rc {

// Mono 16-bit samples, full scale +-32767: what a sound device takes, at
// half the memory of floats.
struct SoundClip {
  std::string path;
  int sample_rate = 22050;
  std::vector<std::int16_t> samples;
  float length() const {
    return samples.empty() || sample_rate <= 0 ? 0.0f : static_cast<float>(samples.size()) / sample_rate;
  }
  float sample(std::size_t i) const { return static_cast<float>(samples[i]) / 32767.0f; }
  // A float sample in [-1, 1]: clamped, NaN as silence.
  static std::int16_t ToPcm(float v);
  void SetSamples(const std::vector<float>& x);
};

// How long a clip is, which is all that playing it without a device needs.
struct ClipShape {
  int sample_rate = 0;
  std::size_t frames = 0;
  float length() const { return frames == 0 || sample_rate <= 0 ? 0.0f : static_cast<float>(frames) / sample_rate; }
  bool operator==(const ClipShape&) const = default;
};

// Clips live in one library for the whole process, registered by content.
// A clip replaces any registered under the same path; a null clip or one
// without a positive sample rate is refused (and logged).
void RegisterClip(std::shared_ptr<const SoundClip> clip);
std::shared_ptr<const SoundClip> FindClip(std::string_view path);
// A clip made the first time it is asked for (generated sounds: a race
// needs only a few of them, and making them all costs memory and time).
using ClipMaker = std::function<std::shared_ptr<const SoundClip>()>;
void RegisterClipMaker(std::string path, ClipMaker make);
// The same, with the shape the clip will have: sources play it by its length
// and the samples are made only when something asks for them (a device
// mixing it, FindClip). A clip made in another shape is logged.
void RegisterClipMaker(std::string path, ClipShape shape, ClipMaker make);
// The shape of a registered clip or of one still to be made (a maker of
// unknown shape is run); none when nothing is registered under the path.
std::optional<ClipShape> FindClipShape(std::string_view path);
// Changes whenever a clip is registered, so a holder of a found clip knows
// when to look it up again.
std::uint64_t ClipLibraryVersion();

// Listener volume 0..1 scales everything heard (0 while paused).
float ListenerVolume();
void SetListenerVolume(float volume);

class SoundSource : public Script {
 public:
  std::string clip;          // resource path; "" = none
  float volume = 1.0f;       // 0..1
  float pitch = 1.0f;        // playback speed factor; 0 (or below) holds still
  bool loop = false;
  bool mute = false;         // still plays (the position moves), silently
  bool play_on_create = false;
  // Where it is heard from: a spatial source sits on its object and fades
  // with its distance to the listener; a flat one (music, clicks) is heard
  // the same everywhere.
  enum class Rolloff { kInverse, kLinear };
  bool spatial = true;
  Rolloff rolloff = Rolloff::kInverse;  // inverse: realistic; linear: to silence at max_distance
  float min_distance = 1.0f;            // metres: full volume inside it
  float max_distance = 500.0f;          // metres: no further fading beyond it (inverse), silence (linear)

  SoundSource();
  ~SoundSource() override;
  SoundSource(const SoundSource&) = delete;
  SoundSource& operator=(const SoundSource&) = delete;

  // Starts from the position set while stopped or paused (0 after Stop or the
  // end of the clip); a source already playing starts again from 0. An
  // unknown clip is logged once per path and nothing changes.
  void Play();
  void Stop();               // also ends its one-shots; the position goes to 0
  void Pause();              // keeps the position
  bool playing() const { return playing_; }
  // Playback position in seconds of the clip.
  float time() const { return static_cast<float>(time_); }
  // Clamped into the clip: [0, length minus one sample]; 0 without a clip.
  void set_time(float seconds);
  // Plays a clip once over whatever plays, without touching the source's clip.
  // It takes the source's pitch, volume and mute while it lasts.
  void PlayOneShot(std::string_view clip_path, float volume_scale = 1.0f);

  struct OneShot {
    std::string clip;
    float volume;
    float started_at;  // unscaled time
  };
  // The one-shots started since creation, the latest kOneShotHistory of them
  // (tests read them; a mixer reads voices()).
  const std::vector<OneShot>& one_shots() const { return one_shots_; }
  static constexpr std::size_t kOneShotHistory = 64;
  std::uint64_t one_shot_count() const { return one_shot_count_; }

  // --- what a mixer reads
  // Unique in the process (addresses may be reused).
  std::uint64_t id() const { return id_; }
  // The clip `clip` names (made now if it has not been yet), or null when
  // none is registered under it.
  std::shared_ptr<const SoundClip> current_clip() const;
  // The gain heard: 0 when muted, else volume (clamped to 0..1) times the
  // listener volume.
  float audible_volume() const;
  // Counts the jumps of the playback position that are not the flow of time
  // (Play, Stop, set_time), so a device backend that plays the clip itself
  // knows when to move its own position.
  std::uint32_t cue() const { return cue_; }
  // One-shots still sounding, each with its own position in seconds and its
  // volume scale (heard times audible_volume()); `id` is its number among all
  // the one-shots of this source.
  struct Voice {
    std::string clip;  // path, for FindClip
    float length;      // seconds
    float volume;
    double time;
    std::uint64_t id;
  };
  const std::vector<Voice>& voices() const { return voices_; }

  // A subclass that overrides these calls them too.
  void OnCreate() override;   // play_on_create
  void OnDisable() override;  // stops
  // Advances playback by `seconds` of real time (the backend calls this).
  void Advance(float seconds);

 private:
  bool may_start() const;
  const ClipShape* Resolve() const;

  bool awake_ = false;
  bool playing_ = false;
  double time_ = 0.0;
  std::uint32_t cue_ = 0;
  std::vector<OneShot> one_shots_;
  std::uint64_t one_shot_count_ = 0;
  std::vector<Voice> voices_;
  std::size_t registry_index_;
  std::uint64_t id_;
  // The shape found for `clip`, looked up again when the path or the
  // library changes.
  mutable std::optional<ClipShape> resolved_;
  mutable std::string resolved_path_;
  mutable std::uint64_t resolved_version_ = 0;
};

// Every sound source of the process, in no particular order (backends pick
// those of their runtime that are live()).
const std::vector<SoundSource*>& AllSoundSources();

// The headless backend: advances the sources of its runtime once a frame, by
// the unscaled frame duration, after all scripts have run.
std::unique_ptr<System> MakeHeadlessAudio(Runtime& runtime);

}  // namespace rc
