#pragma once
// Sound that is heard: the sources of a runtime played through a sound
// device, or rendered into memory by a loopback device for tests and for
// listening offline. Either keeps the sources' state exactly as the headless
// backend does, so scripts see the same thing with or without sound.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime.h"

namespace rc {

// Plays the runtime's sources on a sound device (`device` = "" for the
// default one). With no device that opens it logs once and returns the
// headless backend: the game runs on, silent. ALSOFT_DRIVERS=null in the
// environment opens a silent device.
std::unique_ptr<System> MakeDeviceAudio(Runtime& runtime, const std::string& device = "");

// The backend a run needs: headless runs never open a device.
std::unique_ptr<System> MakeAudio(Runtime& runtime);

// Whether the system plays on a device (false for the headless fallback).
bool PlaysOnDevice(const System& audio);

// Renders the mix of the runtime's sources into memory, one frame's worth
// of samples after each frame, as stereo float samples (left, right, ...).
class LoopbackAudio : public System {
 public:
  static constexpr int kChannels = 2;
  // Null (and logged) when the loopback device is not available.
  static std::unique_ptr<LoopbackAudio> Open(Runtime& runtime, int sample_rate = 44100);
  ~LoopbackAudio() override;

  void Render() override;
  // Renders `frames` more sample frames without advancing the sources.
  void RenderSamples(std::size_t frames);

  int sample_rate() const { return sample_rate_; }
  const std::vector<float>& mix() const { return mix_; }
  void ClearMix() { mix_.clear(); }
  // The left and right channels averaged.
  std::vector<float> MonoMix() const;
  // Clips uploaded to the device so far: each once, however often played.
  std::size_t uploaded_clips() const;

  struct Impl;

 private:
  LoopbackAudio(Runtime& runtime, int sample_rate, std::unique_ptr<Impl> impl);

  Runtime& runtime_;
  int sample_rate_;
  double owed_ = 0.0;  // sample frames not yet rendered, below one
  std::vector<float> mix_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rc
