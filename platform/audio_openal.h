#pragma once
// Inside the device backends: keeps one OpenAL context in step with the
// sound sources of a runtime. Each frame it advances the sources' state (as
// the headless backend does), then makes the context's sources, buffers and
// listener match: clips are uploaded once, playback jumps follow the
// sources' cues, and the listener sits on the main camera.
#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/handle.h"
#include "platform/runtime.h"

namespace rc {

class OpenAlMixer {
 public:
  // Takes over `context` (made current while it works) and closes it, and
  // then `device`, when it goes.
  OpenAlMixer(Runtime& runtime, ALCdevice* device, ALCcontext* context);
  ~OpenAlMixer();
  OpenAlMixer(const OpenAlMixer&) = delete;
  OpenAlMixer& operator=(const OpenAlMixer&) = delete;

  // Brings the context up to date with the sources as they are now.
  void Sync();
  // Moves the sources' state on by the frame, as the mix has just played it.
  void Advance();
  ALCdevice* device() const { return device_; }
  // Clips uploaded to the device so far (each once).
  std::size_t uploaded_clips() const { return buffers_.size(); }
  void MakeCurrent() const;

 private:
  // The OpenAL sources of one sound source. Each start gets a fresh OpenAL
  // source that fades in over the device's next update while the one it
  // replaces fades out, so jumps of the position, starts mid-clip and stops
  // do not click.
  struct Voice {
    ALuint source = 0;            // playing the clip; 0 while stopped
    ALuint previous = 0;          // the one it replaced this frame, still sounding
    bool fading_in = false;       // started at gain 0 this frame
    bool seen = false;
    std::string path;             // clip path last resolved
    std::uint64_t version = 0;    // clip library version it was resolved at
    ALuint buffer = 0;
    std::uint32_t cue = 0;
    std::map<std::uint64_t, ALuint> one_shots;  // by one-shot number
  };

  void SyncSource(const SoundSource& s, Voice& v);
  void SyncOneShots(const SoundSource& s, Voice& v, float gain);
  // Position, pitch, loop and roll-off of `s` on an OpenAL source.
  void Apply(ALuint source, const SoundSource& s, float gain);
  void PlaceListener();
  ALuint BufferOf(const std::shared_ptr<const SoundClip>& clip);
  ALuint NewSource(ALuint buffer);
  // Fades a source out and deletes it a few frames later.
  void Retire(ALuint& source);
  void RetireDue();
  void Release(Voice& v);

  Runtime& runtime_;
  ALCdevice* device_;
  ALCcontext* context_;
  bool per_source_model_ = false;  // each source may choose its roll-off
  ALint resampler_ = -1;           // the resampler sources use; -1 the default
  std::map<std::uint64_t, Voice> voices_;  // by source id
  struct Buffer {
    std::shared_ptr<const SoundClip> clip;
    ALuint id = 0;
  };
  std::map<const SoundClip*, Buffer> buffers_;
  bool reported_full_ = false;
  struct Retiring {
    ALuint source;
    int frames;  // left before it is deleted
  };
  std::vector<Retiring> retiring_;
  ScriptRef<ViewCamera> listener_camera_;
};

}  // namespace rc
