/*
 * Chooses a runtime's sound backend and builds it: headless, on a device, or rendering into
 * memory. Opening goes device first, then context, and both pass to an OpenAlMixer that closes
 * them; until that handover each failing path here closes the device itself. Every frame the mixer
 * is synced with the sources before their state advances, and the loopback backend renders its
 * samples between those two steps.
 */
#include "platform/audio_device.h"

#include <AL/alext.h>

#include <atomic>

#include "platform/audio.h"
#include "platform/audio_openal.h"
#include "platform/log.h"

namespace rc {
namespace {

// OpenAL mixes on its own thread; each frame only hands it the changes.
class DeviceAudio : public System {
 public:
  explicit DeviceAudio(std::unique_ptr<OpenAlMixer> mixer) : mixer_(std::move(mixer)) {}
  void Render() override {
    // Sync comes first because a newly started clip is handed over at its current position;
    // advancing before it would start the clip a frame late into its sound.
    mixer_->Sync();
    mixer_->Advance();
  }

 private:
  std::unique_ptr<OpenAlMixer> mixer_;
};

std::atomic<bool> g_reported_silent{false};

std::unique_ptr<System> Silent(Runtime& runtime, const std::string& why) {
  // The exchange returns the old value, so one caller in the process logs, even with several
  // runtimes or threads; later failures stay quiet whatever their reason.
  if (!g_reported_silent.exchange(true)) LogWarning("{}: the game runs without sound", why);
  return MakeHeadlessAudio(runtime);
}

template <typename Fn>
Fn AlcFunction(ALCdevice* device, const char* name) {
  // The cast is unchecked, so Fn must match the named function's signature. The result is null
  // when the library lacks the function, so test it before calling.
  return reinterpret_cast<Fn>(alcGetProcAddress(device, name));
}

}  // namespace

std::unique_ptr<System> MakeDeviceAudio(Runtime& runtime, const std::string& name) {
  ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
  if (device == nullptr) return Silent(runtime, name.empty() ? "no sound device" : "no sound device '" + name + "'");
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (context == nullptr) {
    alcCloseDevice(device);
    return Silent(runtime, "the sound device would not start");
  }
  const ALCchar* opened = alcGetString(device, ALC_DEVICE_SPECIFIER);
  LogInfo("sound on '{}'", opened != nullptr ? opened : "?");
  return std::make_unique<DeviceAudio>(std::make_unique<OpenAlMixer>(runtime, device, context));
}

std::unique_ptr<System> MakeAudio(Runtime& runtime) {
  return runtime.headless() ? MakeHeadlessAudio(runtime) : MakeDeviceAudio(runtime);
}

bool PlaysOnDevice(const System& audio) {
  // The fallback from MakeDeviceAudio is the headless backend, which is neither of these types, so
  // the dynamic type tells whether a device was opened.
  return dynamic_cast<const DeviceAudio*>(&audio) != nullptr || dynamic_cast<const LoopbackAudio*>(&audio) != nullptr;
}

// ---------------------------------------------------------------- loopback

struct LoopbackAudio::Impl {
  std::unique_ptr<OpenAlMixer> mixer;
  LPALCRENDERSAMPLESSOFT render = nullptr;
};

std::unique_ptr<LoopbackAudio> LoopbackAudio::Open(Runtime& runtime, int sample_rate) {
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
    LogError("the sound library has no loopback device");
    return nullptr;
  }
  auto open = AlcFunction<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
  auto supported = AlcFunction<LPALCISRENDERFORMATSUPPORTEDSOFT>(nullptr, "alcIsRenderFormatSupportedSOFT");
  auto render = AlcFunction<LPALCRENDERSAMPLESSOFT>(nullptr, "alcRenderSamplesSOFT");
  ALCdevice* device = open != nullptr ? open(nullptr) : nullptr;
  // The device may have opened although another function is missing, hence the separate check
  // before closing it.
  if (device == nullptr || supported == nullptr || render == nullptr) {
    if (device != nullptr) alcCloseDevice(device);
    LogError("the loopback sound device would not open");
    return nullptr;
  }
  // RenderSamples stores two floats per frame, so this format, the context attributes and
  // kChannels must change together.
  if (supported(device, sample_rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
    alcCloseDevice(device);
    LogError("the loopback sound device cannot render stereo floats at {} Hz", sample_rate);
    return nullptr;
  }
  // Plain stereo panning and no limiter: what is measured is the mix itself.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, sample_rate, ALC_HRTF_SOFT, ALC_FALSE,
                               ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (context == nullptr) {
    alcCloseDevice(device);
    LogError("the loopback sound device would not start");
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->mixer = std::make_unique<OpenAlMixer>(runtime, device, context);
  impl->render = render;
  // The constructor is private, out of reach of make_unique.
  return std::unique_ptr<LoopbackAudio>(new LoopbackAudio(runtime, sample_rate, std::move(impl)));
}

LoopbackAudio::LoopbackAudio(Runtime& runtime, int sample_rate, std::unique_ptr<Impl> impl)
    : runtime_(runtime), sample_rate_(sample_rate), impl_(std::move(impl)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
LoopbackAudio::~LoopbackAudio() = default;

// The frame's mix is what the sources sound like from now until the next
// frame: hand over the state, render the frame's samples, then move on.
void LoopbackAudio::Render() {
  impl_->mixer->Sync();
  owed_ += static_cast<double>(runtime_.time().unscaled_frame_duration) * sample_rate_;
  // Whole frames are rendered and the fraction carries over, so rounding does not build up: at
  // 22050 Hz and 1/60 s, 367.5 are owed, giving 367 now and 368 next time.
  const auto frames = static_cast<std::size_t>(owed_);
  owed_ -= static_cast<double>(frames);
  RenderSamples(frames);
  impl_->mixer->Advance();
}

void LoopbackAudio::RenderSamples(std::size_t frames) {
  if (frames == 0) return;
  impl_->mixer->MakeCurrent();
  // New samples go after the earlier ones. The resize may move the storage, so the pointer is
  // taken after it; 367 frames add 734 floats.
  const std::size_t at = mix_.size();
  mix_.resize(at + frames * kChannels);
  impl_->render(impl_->mixer->device(), mix_.data() + at, static_cast<ALCsizei>(frames));
}

std::size_t LoopbackAudio::uploaded_clips() const { return impl_->mixer->uploaded_clips(); }

std::vector<float> LoopbackAudio::MonoMix() const {
  std::vector<float> mono(mix_.size() / kChannels);
  for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (mix_[2 * i] + mix_[2 * i + 1]);
  return mono;
}

}  // namespace rc
