/*
 * Keeps the sound clip library and the playback state of sound sources, without producing any
 * sound itself. Clips are registered ready-made or as makers that FindClip runs on first need;
 * sources refer to them by path and cache the clip's shape until the library's version changes.
 * Each source joins a process-wide registry when built, and a backend walks it: the headless one
 * here only moves the playback clocks on. The library is locked because a device may mix on
 * another thread, while the sources belong to the main thread.
 */
#include "platform/audio.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <set>

#include "platform/log.h"
#include "platform/object.h"

namespace rc {

// NaN and infinities become silence and the rest is clamped before scaling, so the cast cannot
// overflow: 1.0 gives 32767, -1.0 gives -32767 and 0.5 gives 16384.
std::int16_t SoundClip::ToPcm(float v) {
  const float s = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
  return static_cast<std::int16_t>(std::lround(s * 32767.0f));
}

void SoundClip::SetSamples(const std::vector<float>& x) {
  samples.resize(x.size());
  std::transform(x.begin(), x.end(), samples.begin(), ToPcm);
}

namespace {

// A device backend mixes on its own thread, so the library and the listener
// volume are guarded; the sources themselves belong to the main thread.
struct ClipLibrary {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>> clips;
  // Paths already logged as missing, so a source that retries every frame logs once.
  std::set<std::string, std::less<>> reported_missing;
  struct Pending {
    ClipShape shape;  // frames 0: unknown until made
    ClipMaker make;
  };
  std::map<std::string, Pending, std::less<>> makers;
  // Raised with each registration. Atomic, so sources can check whether their cached shape is
  // stale without taking the mutex.
  std::atomic<std::uint64_t> version{1};
};

// Never destroyed, so sources and clips held by other statics may outlive
// the end of main safely.
ClipLibrary& Library() {
  static ClipLibrary* library = new ClipLibrary;
  return *library;
}

// True the first time a missing path is reported (until it is registered).
bool FirstReportOfMissing(std::string_view path) {
  ClipLibrary& lib = Library();
  std::lock_guard lock(lib.mutex);
  return lib.reported_missing.emplace(path).second;
}

std::atomic<float> g_listener_volume{1.0f};

// Holds plain pointers it does not own; the constructor and destructor of SoundSource keep it in
// step.
std::vector<SoundSource*>& Registry() {
  static std::vector<SoundSource*>* sources = new std::vector<SoundSource*>;
  return *sources;
}

constexpr std::size_t kNotRegistered = std::numeric_limits<std::size_t>::max();

float Gain01(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }  // NaN reads 0

}  // namespace

// ---------------------------------------------------------------- clip library

void RegisterClip(std::shared_ptr<const SoundClip> clip) {
  if (!clip) {
    LogError("refusing to register an empty sound clip");
    return;
  }
  if (clip->sample_rate <= 0) {
    LogError("refusing sound clip '{}': sample rate {} is not positive", clip->path, clip->sample_rate);
    return;
  }
  ClipLibrary& lib = Library();
  std::lock_guard lock(lib.mutex);
  // Forgets the earlier report, so if this path fails to play again later it is logged anew.
  if (auto it = lib.reported_missing.find(clip->path); it != lib.reported_missing.end()) lib.reported_missing.erase(it);
  // A clip already under this path is replaced, while holders of the old shared pointer keep
  // theirs alive.
  lib.clips[clip->path] = std::move(clip);
  lib.version.fetch_add(1, std::memory_order_release);
}

// Returns the registered clip, or runs the path's maker and registers the result. The maker runs
// with the mutex released, because RegisterClip locks the same non-recursive mutex and would
// deadlock.
std::shared_ptr<const SoundClip> FindClip(std::string_view path) {
  ClipLibrary& lib = Library();
  ClipLibrary::Pending pending;
  {
    std::lock_guard lock(lib.mutex);
    auto it = lib.clips.find(path);
    if (it != lib.clips.end()) return it->second;
    auto m = lib.makers.find(path);
    if (m == lib.makers.end()) return nullptr;
    pending = std::move(m->second);
    // Removed before it runs, so a maker is tried once even if it fails.
    lib.makers.erase(m);
  }
  std::shared_ptr<const SoundClip> clip = pending.make ? pending.make() : nullptr;
  if (!clip || clip->path != path) {
    LogError("the sound clip maker for '{}' made no clip of that path", path);
    return nullptr;
  }
  const ClipShape made{clip->sample_rate, clip->samples.size()};
  // A wrong declared shape is only logged; the clip as made is still registered, and its real
  // shape answers from then on.
  if (pending.shape.frames != 0 && !(made == pending.shape)) {
    LogError("sound clip '{}' was made with {} samples at {} Hz, not the {} at {} Hz it was registered with", path,
             made.frames, made.sample_rate, pending.shape.frames, pending.shape.sample_rate);
  }
  RegisterClip(clip);
  return clip;
}

void RegisterClipMaker(std::string path, ClipMaker make) { RegisterClipMaker(std::move(path), ClipShape{}, std::move(make)); }

void RegisterClipMaker(std::string path, ClipShape shape, ClipMaker make) {
  ClipLibrary& lib = Library();
  std::lock_guard lock(lib.mutex);
  // A finished clip wins over a new maker, whereas a maker still waiting under the same path is
  // replaced below.
  if (lib.clips.count(path) > 0) return;  // already made
  // Without a valid rate the frame count is of no use either, so the whole shape becomes unknown.
  if (shape.sample_rate <= 0) shape = ClipShape{};
  lib.makers[std::move(path)] = ClipLibrary::Pending{shape, std::move(make)};
  lib.version.fetch_add(1, std::memory_order_release);
}

// Answers from the finished clip or from the declared shape, which avoids making the clip just to
// learn its length. Only a maker of unknown shape has to run, and that happens after the lock's
// scope ends because FindClip locks again.
std::optional<ClipShape> FindClipShape(std::string_view path) {
  ClipLibrary& lib = Library();
  {
    std::lock_guard lock(lib.mutex);
    if (auto it = lib.clips.find(path); it != lib.clips.end()) {
      return ClipShape{it->second->sample_rate, it->second->samples.size()};
    }
    auto m = lib.makers.find(path);
    if (m == lib.makers.end()) return std::nullopt;
    if (m->second.shape.frames != 0) return m->second.shape;
  }
  const std::shared_ptr<const SoundClip> clip = FindClip(path);  // a maker of unknown shape
  if (!clip) return std::nullopt;
  return ClipShape{clip->sample_rate, clip->samples.size()};
}

std::uint64_t ClipLibraryVersion() { return Library().version.load(std::memory_order_acquire); }

float ListenerVolume() { return g_listener_volume.load(std::memory_order_relaxed); }
void SetListenerVolume(float volume) { g_listener_volume.store(Gain01(volume), std::memory_order_relaxed); }

// ---------------------------------------------------------------- sound source

// Sources join the registry when built, not at their creation hook, so a
// subclass that overrides OnCreate still gets heard.
SoundSource::SoundSource() : registry_index_(Registry().size()) {
  static std::uint64_t last_id = 0;
  // Ids count up from 1 and are not reused, unlike registry_index_, which changes when another
  // source is removed.
  id_ = ++last_id;
  Registry().push_back(this);
}

// Removes in constant time by moving the last source into the gap: taking B out of A, B, C, D
// leaves A, D, C, with D's index now 1. The registry's order is therefore not stable.
SoundSource::~SoundSource() {
  auto& reg = Registry();
  if (registry_index_ == kNotRegistered || registry_index_ >= reg.size()) return;
  SoundSource* last = reg.back();
  reg[registry_index_] = last;
  last->registry_index_ = registry_index_;
  reg.pop_back();
  registry_index_ = kNotRegistered;
}

const std::vector<SoundSource*>& AllSoundSources() { return Registry(); }

void SoundSource::OnCreate() {
  // Set before Play, which uses it to decide whether the source may start and whether its object
  // can be named in an error.
  awake_ = true;
  if (play_on_create) Play();
}

void SoundSource::OnDisable() { Stop(); }

bool SoundSource::may_start() const { return awake_ ? live() : true; }

// A missing clip is cached as well, so it is not searched for again until the path or the library
// version changes. The pointer refers to resolved_, so a later call may change what it points to.
const ClipShape* SoundSource::Resolve() const {
  const std::uint64_t version = ClipLibraryVersion();
  if (resolved_version_ != version || resolved_path_ != clip) {
    resolved_ = clip.empty() ? std::nullopt : FindClipShape(clip);
    resolved_path_ = clip;
    resolved_version_ = ClipLibraryVersion();  // a maker run above registered its clip
  }
  return resolved_ ? &*resolved_ : nullptr;
}

std::shared_ptr<const SoundClip> SoundSource::current_clip() const { return clip.empty() ? nullptr : FindClip(clip); }

float SoundSource::audible_volume() const { return mute ? 0.0f : Gain01(volume) * ListenerVolume(); }

void SoundSource::Play() {
  if (!may_start()) return;
  const ClipShape* c = Resolve();
  if (c == nullptr || c->frames == 0) {
    if (FirstReportOfMissing(clip)) {
      LogError("sound source on '{}' cannot play: no playable sound clip at '{}'", awake_ ? object().name() : "?",
               clip);
    }
    return;
  }
  // Playing again while already playing restarts from zero; after Pause, time_ is kept and
  // playback resumes there.
  if (playing_) time_ = 0.0;
  playing_ = true;
  ++cue_;
}

void SoundSource::Stop() {
  // cue_ marks starts, jumps and stops. Stopping a source that is already idle at zero changes
  // nothing, so it is not raised.
  if (playing_ || time_ != 0.0) ++cue_;
  playing_ = false;
  time_ = 0.0;
  voices_.clear();
}

// Leaves time_ and the one-shot voices alone, so one-shots play on to their end.
void SoundSource::Pause() { playing_ = false; }

void SoundSource::set_time(float seconds) {
  const ClipShape* c = Resolve();
  double t = 0.0;
  if (c != nullptr && c->frames != 0 && seconds > 0.0f) {  // NaN reads 0
    // Limits the position to the last sample: a clip of 44100 frames at 44100 Hz allows up to
    // 44099/44100 s. The test for zero frames also keeps the unsigned subtraction from wrapping.
    const double last = static_cast<double>(c->frames - 1) / c->sample_rate;
    t = std::min(static_cast<double>(seconds), last);
  }
  time_ = t;
  ++cue_;
}

void SoundSource::PlayOneShot(std::string_view clip_path, float volume_scale) {
  // Stricter than Play, which may run before the creation hook; this needs the object's name and
  // the runtime's clock.
  if (!awake_ || !live()) return;
  const std::optional<ClipShape> c = FindClipShape(clip_path);
  if (!c || c->frames == 0) {
    if (FirstReportOfMissing(clip_path)) {
      LogError("sound source on '{}' cannot play a one-shot: no playable sound clip at '{}'", object().name(),
               clip_path);
    }
    return;
  }
  const float scale = Gain01(volume_scale);
  // Drops the oldest history entry at the limit; voices_ is separate, so the sound it described
  // keeps playing.
  if (one_shots_.size() >= kOneShotHistory) one_shots_.erase(one_shots_.begin());
  one_shots_.push_back(OneShot{std::string(clip_path), scale, static_cast<float>(runtime().time().unscaled_time)});
  voices_.push_back(Voice{std::string(clip_path), c->length(), scale, 0.0, one_shot_count_++});
}

void SoundSource::Advance(float seconds) {
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
  // Pitch scales the clock, so 0.02 s at pitch 1.5 moves 0.03 s into the clip. A zero, negative or
  // non-finite pitch holds the source and its one-shots still.
  const double step = static_cast<double>(seconds) * (pitch > 0.0f && std::isfinite(pitch) ? pitch : 0.0f);
  if (step == 0.0) return;

  if (!voices_.empty()) {
    for (Voice& v : voices_) v.time += step;
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return v.time >= v.length; }),
                  voices_.end());
  }

  // Comes after the voices, so one-shots advance even while the main clip is paused or stopped.
  if (!playing_) return;
  const ClipShape* c = Resolve();
  const double length = c == nullptr || c->sample_rate <= 0 ? 0.0 : static_cast<double>(c->frames) / c->sample_rate;
  if (length <= 0.0) {  // the clip went away under it
    playing_ = false;
    time_ = 0.0;
    return;
  }
  time_ += step;
  if (time_ >= length) {
    if (loop) {
      // Keeps the overshoot so loops do not drift: with a length of 2.0, 2.05 becomes 0.05. fmod
      // also handles a step longer than the whole clip.
      time_ = std::fmod(time_, length);
    } else {
      playing_ = false;
      time_ = 0.0;
    }
  }
}

// ---------------------------------------------------------------- headless backend

namespace {

class HeadlessAudio : public System {
 public:
  explicit HeadlessAudio(Runtime& runtime) : runtime_(runtime) {}

  // After every script of the frame, so what they started plays this frame.
  void Render() override {
    // Unscaled time, so slowing or pausing the game's clock does not slow the sounds.
    const float dt = runtime_.time().unscaled_frame_duration;
    for (SoundSource* s : Registry()) {
      // The registry spans the process, so sources of another Runtime are skipped; otherwise two
      // runtimes would both advance them.
      if (s->live() && &s->runtime() == &runtime_) s->Advance(dt);
    }
  }

 private:
  Runtime& runtime_;
};

}  // namespace

std::unique_ptr<System> MakeHeadlessAudio(Runtime& runtime) { return std::make_unique<HeadlessAudio>(runtime); }

}  // namespace rc
