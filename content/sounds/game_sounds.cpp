#include "content/sounds/game_sounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <future>

#include "content/sounds/effect_sounds.h"
#include "content/sounds/engine_sound.h"
#include "content/sounds/music.h"

namespace rc {
namespace {

// One voice per engine clip, in the order of kEngineClips. Each is an engine
// at 6000 rpm, so the scripts' pitch (rpm / 6000) gives its true firing rate.
EngineVoice EngineFamily(int family) {
  const std::uint64_t seed = 0x5EED0 + static_cast<std::uint64_t>(family);
  EngineVoice v;
  switch (family) {
    case 0:  // four-cylinder: dark, lumpy, strong orders between firings
      v = {.cylinders = 4, .brightness_hz = 850, .resonance_hz = 320, .resonance_gain = 1.6,
           .resonance_width_hz = 110, .uneven = 0.6, .noise = 0.2, .noise_hz = 650, .jitter = 0.006,
           .roughness = 0.25, .seed = seed};
      break;
    case 1:  // five-cylinder: the half orders warble against the firing
      v = {.cylinders = 5, .brightness_hz = 1300, .resonance_hz = 600, .resonance_gain = 1.2,
           .resonance_width_hz = 200, .uneven = 0.75, .noise = 0.3, .noise_hz = 1100, .jitter = 0.005,
           .roughness = 0.2, .seed = seed};
      break;
    case 2:  // high-revving four: bright and raspy
      v = {.cylinders = 4, .brightness_hz = 2600, .resonance_hz = 1800, .resonance_gain = 1.0,
           .resonance_width_hz = 400, .uneven = 0.3, .noise = 0.35, .noise_hz = 2600, .noise_q = 0.9,
           .jitter = 0.003, .roughness = 0.1, .seed = seed};
      break;
    case 3:  // V6: smooth, even firing
      v = {.cylinders = 6, .brightness_hz = 1700, .resonance_hz = 900, .resonance_gain = 0.8,
           .resonance_width_hz = 300, .uneven = 0.18, .noise = 0.15, .noise_hz = 1500, .jitter = 0.003,
           .roughness = 0.08, .seed = seed};
      break;
    default:  // turbo four: muffled by the turbine, whistling, popping
      v = {.cylinders = 4, .brightness_hz = 750, .resonance_hz = 380, .resonance_gain = 1.2,
           .resonance_width_hz = 150, .uneven = 0.35, .noise = 0.25, .noise_hz = 900, .jitter = 0.004,
           .roughness = 0.15, .whistle = 0.45, .whistle_hz = 3600, .pops = 8, .seed = seed};
      break;
  }
  return v;
}

// A four at about 900 rpm, a little uneven as idles are.
EngineVoice Idle() {
  return {.cylinders = 4, .rpm = 900, .brightness_hz = 600, .resonance_hz = 250, .resonance_gain = 1.5,
          .resonance_width_hz = 100, .uneven = 0.6, .noise = 0.2, .noise_hz = 500, .jitter = 0.02,
          .roughness = 0.35, .seconds = 4.0, .seed = 0x1D1E};
}

std::shared_ptr<const SoundClip> Clip(std::string_view path, const std::vector<float>& samples) {
  auto clip = std::make_shared<SoundClip>();
  clip->path = std::string(path);
  clip->sample_rate = kSoundRate;
  clip->SetSamples(samples);
  return clip;
}

}  // namespace

namespace {

struct GameSound {
  std::string_view path;
  double seconds;  // the length its maker gives it
  std::function<std::vector<float>()> make;
};

// Every clip of the game, each made from its own seed.
const std::vector<GameSound>& GameSoundTable() {
  static const std::vector<GameSound> table = [] {
    std::vector<GameSound> t;
    for (int family = 0; family < static_cast<int>(kEngineClips.size()); ++family) {
      t.push_back({kEngineClips[static_cast<std::size_t>(family)], EngineFamily(family).seconds,
                   [family] { return MakeEngineLoop(EngineFamily(family), kSoundRate); }});
    }
    t.push_back({kIdleClip, Idle().seconds, [] { return MakeEngineLoop(Idle(), kSoundRate); }});
    t.push_back({kGravelClip, 3.0, [] { return MakeGravelLoop(3.0, kSoundRate, 0x6EA7); }});
    t.push_back({kSkidClip, 3.0, [] { return MakeSkidLoop(3.0, kSoundRate, 0x5C1D); }});
    t.push_back({kImpactClip, 0.4, [] { return MakeImpact(0.4, kSoundRate, 0x1A7C); }});
    t.push_back({kClickClip, 0.05, [] { return MakeClick(0.05, kSoundRate, 0xC11C); }});
    t.push_back({kMenuMusicClip, kMenuMusic.seconds(), [] { return ComposeMenuMusic(kSoundRate); }});
    t.push_back({kRaceMusicClip, kRaceMusic.seconds(), [] { return ComposeRaceMusic(kSoundRate); }});
    return t;
  }();
  return table;
}

}  // namespace

std::vector<std::shared_ptr<const SoundClip>> GenerateGameSounds() {
  // Each clip depends only on its own seed, so they are made side by side;
  // the samples are the same as one after another.
  std::vector<std::future<std::shared_ptr<const SoundClip>>> jobs;
  for (const GameSound& g : GameSoundTable()) {
    jobs.push_back(std::async(std::launch::async, [&g] { return Clip(g.path, g.make()); }));
  }
  std::vector<std::shared_ptr<const SoundClip>> clips;
  for (auto& j : jobs) clips.push_back(j.get());
  return clips;
}

void RegisterGameSounds() {
  // Made when first asked for by something that needs the samples (a sound
  // device): playing them takes only their length, so a headless race makes
  // none of them.
  for (const GameSound& g : GameSoundTable()) {
    const ClipShape shape{kSoundRate, static_cast<std::size_t>(std::max(1L, std::lround(g.seconds * kSoundRate)))};
    RegisterClipMaker(std::string(g.path), shape, [&g] { return Clip(g.path, g.make()); });
  }
}

}  // namespace rc
