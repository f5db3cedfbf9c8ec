#pragma once
// Engine loops: one engine cycle (two crank turns) built from its harmonic
// series, read at the cycle rate with slight speed jitter, plus combustion
// noise that pulses with the firing, and for a turbo its whistle and the pops
// of the anti-lag system.
#include <cstdint>
#include <vector>

namespace rc {

struct EngineVoice {
  int cylinders = 4;               // firing pulses per engine cycle
  double rpm = 6000;               // what the clip is at pitch 1
  double brightness_hz = 1000;     // corner of the spectral roll-off
  int rolloff_order = 2;           // steepness above the corner
  double resonance_hz = 400;       // exhaust resonance
  double resonance_gain = 1.0;     // peak added at the resonance (0 none)
  double resonance_width_hz = 150;
  double uneven = 0.4;             // level of the orders between firings (burble)
  double noise = 0.2;              // combustion noise, relative to the tone
  double noise_hz = 800;           // its band centre
  double noise_q = 0.8;
  double jitter = 0.004;           // relative wobble of the engine speed
  double roughness = 0.15;         // cycle-to-cycle wobble of the level
  double whistle = 0.0;            // turbo whistle level (0 none)
  double whistle_hz = 3400;
  int pops = 0;                    // anti-lag pops per loop
  double seconds = 8.0;            // loop length
  std::uint64_t seed = 1;
};

// A seamless loop of `voice` at `rate` samples per second, peak 0.85.
std::vector<float> MakeEngineLoop(const EngineVoice& voice, int rate);

}  // namespace rc
