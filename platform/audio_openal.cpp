#include "platform/audio_openal.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/camera.h"
#include "platform/log.h"
#include "platform/object.h"

namespace rc {
namespace {

float Gain01(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }  // NaN reads 0

// Our world has +z forward and +x right; OpenAL's has -z forward.
void ToAl(const Vec3& v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

bool OnRuntime(const SoundSource& s, const Runtime& rt) { return s.live() && &s.runtime() == &rt; }

}  // namespace

OpenAlMixer::OpenAlMixer(Runtime& runtime, ALCdevice* device, ALCcontext* context)
    : runtime_(runtime), device_(device), context_(context) {
  MakeCurrent();
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  alDopplerFactor(0.0f);  // sources carry no velocity
  per_source_model_ = alIsExtensionPresent("AL_EXT_source_distance_model") == AL_TRUE;
  if (per_source_model_) alEnable(AL_SOURCE_DISTANCE_MODEL);
  // Our clips are at half the device's rate and engines play them faster
  // still: a windowed-sinc resampler keeps their mirror images out of the
  // treble, where the plain linear one leaves them.
  if (alIsExtensionPresent("AL_SOFT_source_resampler") == AL_TRUE) {
    auto name = reinterpret_cast<LPALGETSTRINGISOFT>(alGetProcAddress("alGetStringiSOFT"));
    const ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
    for (ALint i = 0; name != nullptr && i < count && resampler_ < 0; ++i) {
      const ALchar* n = name(AL_RESAMPLER_NAME_SOFT, i);
      if (n != nullptr && std::string_view(n).find("Sinc") != std::string_view::npos) resampler_ = i;
    }
  }
  alGetError();
}

OpenAlMixer::~OpenAlMixer() {
  MakeCurrent();
  for (auto& [id, v] : voices_) Release(v);
  for (Retiring& r : retiring_) alDeleteSources(1, &r.source);
  for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.id);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void OpenAlMixer::MakeCurrent() const {
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

void OpenAlMixer::Advance() {
  const float dt = runtime_.time().unscaled_frame_duration;
  for (SoundSource* s : AllSoundSources()) {
    if (OnRuntime(*s, runtime_)) s->Advance(dt);
  }
}

void OpenAlMixer::Sync() {
  MakeCurrent();
  RetireDue();
  for (auto& [id, v] : voices_) v.seen = false;
  for (const SoundSource* s : AllSoundSources()) {
    if (!OnRuntime(*s, runtime_)) continue;
    Voice& v = voices_[s->id()];
    v.seen = true;
    SyncSource(*s, v);
  }
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (it->second.seen) {
      ++it;
    } else {
      Release(it->second);  // off or gone
      it = voices_.erase(it);
    }
  }
  PlaceListener();
  alListenerf(AL_GAIN, ListenerVolume());
}

ALuint OpenAlMixer::NewSource(ALuint buffer) {
  alGetError();
  ALuint id = 0;
  alGenSources(1, &id);
  if (alGetError() != AL_NO_ERROR) {
    if (!reported_full_) LogWarning("the sound device has no free voice: some sounds stay silent");
    reported_full_ = true;
    return 0;
  }
  if (resampler_ >= 0) alSourcei(id, AL_SOURCE_RESAMPLER_SOFT, resampler_);
  alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer));
  return id;
}

// The device ramps a gain change over its next update: by a few frames
// later the source is silent and can go.
void OpenAlMixer::Retire(ALuint& source) {
  if (source == 0) return;
  alSourcef(source, AL_GAIN, 0.0f);
  retiring_.push_back(Retiring{source, 3});
  source = 0;
}

void OpenAlMixer::RetireDue() {
  for (auto it = retiring_.begin(); it != retiring_.end();) {
    if (--it->frames > 0) {
      ++it;
      continue;
    }
    alSourceStop(it->source);
    alDeleteSources(1, &it->source);
    it = retiring_.erase(it);
  }
}

void OpenAlMixer::Release(Voice& v) {
  for (auto& [id, source] : v.one_shots) Retire(source);
  v.one_shots.clear();
  Retire(v.source);
  Retire(v.previous);
}

ALuint OpenAlMixer::BufferOf(const std::shared_ptr<const SoundClip>& clip) {
  if (!clip || clip->samples.empty()) return 0;
  if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.id;
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  alBufferData(id, AL_FORMAT_MONO16, clip->samples.data(),
               static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)), clip->sample_rate);
  if (alGetError() != AL_NO_ERROR) {
    LogError("the sound device refused clip '{}'", clip->path);
    alDeleteBuffers(1, &id);
    id = 0;
  }
  buffers_[clip.get()] = Buffer{clip, id};  // a refused clip is not offered again
  return id;
}

void OpenAlMixer::Apply(ALuint src, const SoundSource& s, float gain) {
  const bool moving = s.pitch > 0.0f && std::isfinite(s.pitch);
  alSourcef(src, AL_GAIN, gain);
  alSourcef(src, AL_PITCH, moving ? std::min(s.pitch, 64.0f) : 1.0f);
  ALfloat pos[3] = {0.0f, 0.0f, 0.0f};
  if (s.spatial) ToAl(s.object().position(), pos);
  alSourcei(src, AL_SOURCE_RELATIVE, s.spatial ? AL_FALSE : AL_TRUE);
  alSourcefv(src, AL_POSITION, pos);
  const float near = std::max(s.min_distance, 0.01f);
  alSourcef(src, AL_REFERENCE_DISTANCE, near);
  alSourcef(src, AL_MAX_DISTANCE, std::max(s.max_distance, near));
  alSourcef(src, AL_ROLLOFF_FACTOR, s.spatial ? 1.0f : 0.0f);
  if (per_source_model_) {
    alSourcei(src, AL_DISTANCE_MODEL,
              s.rolloff == SoundSource::Rolloff::kLinear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
  }
}

void OpenAlMixer::SyncSource(const SoundSource& s, Voice& v) {
  // Last frame's replacement has had its first update: cross over.
  Retire(v.previous);
  v.fading_in = false;

  bool restart = false;
  const std::uint64_t version = ClipLibraryVersion();
  if (v.path != s.clip || v.version != version) {
    const ALuint buffer = s.clip.empty() ? 0 : BufferOf(s.current_clip());
    v.path = s.clip;
    v.version = ClipLibraryVersion();
    restart = buffer != v.buffer;
    v.buffer = buffer;
  }

  // OpenAL plays the clip on by itself; only the jumps of the position
  // (play, stop, set time) and starts and stops are handed over.
  const bool moving = s.pitch > 0.0f && std::isfinite(s.pitch);
  const bool want = s.playing() && moving && v.buffer != 0;
  if (want && (v.source == 0 || restart || s.cue() != v.cue)) {
    const ALuint fresh = NewSource(v.buffer);
    if (fresh != 0) {
      v.previous = v.source;
      v.source = fresh;
      v.fading_in = true;
      alSourcef(fresh, AL_SEC_OFFSET, s.time());
    }
  } else if (!want) {
    Retire(v.source);
  }
  v.cue = s.cue();

  const float gain = s.mute ? 0.0f : Gain01(s.volume);
  if (v.source != 0) {
    Apply(v.source, s, v.fading_in ? 0.0f : gain);
    alSourcei(v.source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    if (v.fading_in) alSourcePlay(v.source);
  }
  SyncOneShots(s, v, gain);
}

void OpenAlMixer::SyncOneShots(const SoundSource& s, Voice& v, float gain) {
  const auto& voices = s.voices();
  for (auto it = v.one_shots.begin(); it != v.one_shots.end();) {
    const bool sounding = std::any_of(voices.begin(), voices.end(),
                                      [&](const SoundSource::Voice& x) { return x.id == it->first; });
    if (sounding) {
      ++it;
    } else {
      Retire(it->second);
      it = v.one_shots.erase(it);
    }
  }
  const bool moving = s.pitch > 0.0f && std::isfinite(s.pitch);
  for (const SoundSource::Voice& x : voices) {
    auto [it, added] = v.one_shots.emplace(x.id, 0);
    if (added) {
      // A one-shot starts at once: its attack is the point of it.
      const ALuint buffer = BufferOf(FindClip(x.clip));
      if (buffer == 0 || (it->second = NewSource(buffer)) == 0) continue;
      alSourcef(it->second, AL_SEC_OFFSET, static_cast<float>(x.time));
    }
    const ALuint src = it->second;
    if (src == 0) continue;
    Apply(src, s, gain * Gain01(x.volume));  // where its source is, with its settings
    ALint state = 0;
    alGetSourcei(src, AL_SOURCE_STATE, &state);
    if (moving && (added || state == AL_PAUSED)) alSourcePlay(src);
    if (!moving && state == AL_PLAYING) alSourcePause(src);
  }
}

// The listener rides the camera that fills most of the screen (the chase or
// cockpit view, not the minimap over it), chosen again every update: views
// switch by turning objects on and off.
void OpenAlMixer::PlaceListener() {
  listener_camera_ = {};
  float best_area = -1.0f;
  for (const ScriptRef<ViewCamera>& c : ShownCameras(runtime_)) {
    const float area = c->viewport.width * c->viewport.height;
    if (area > best_area) {
      best_area = area;
      listener_camera_ = c;
    }
  }
  const ViewCamera* best = listener_camera_.get();
  if (best == nullptr) return;  // stays where it was
  Vec3 position;
  Quat rotation;
  best->object().GetWorldPose(position, rotation);
  ALfloat pos[3];
  ToAl(position, pos);
  ALfloat orientation[6];
  ToAl(rotation * Vec3(0, 0, 1), orientation);
  ToAl(rotation * Vec3(0, 1, 0), orientation + 3);
  alListenerfv(AL_POSITION, pos);
  alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace rc
