/*
 * Synthesises short sound clips from seeded noise and sine waves. Each maker builds its layers at
 * one shared length, shapes them, blends them with MixInto at chosen RMS levels and scales the sum
 * with Normalize as the last step. Loops use the wrapping helpers (FilterLoop, SmoothLoopNoise,
 * AddWrapped) so the end runs on into the start, while one-offs use FilterOnce and Ends. Each
 * maker draws its chance values from one Random, so adding or moving a draw changes what is drawn
 * after it.
 */
#include "content/sounds/effect_sounds.h"

#include <algorithm>
#include <cmath>

#include "content/sounds/synth.h"

namespace rc {
namespace {

using namespace synth;

// At least one sample, so no maker works on an empty buffer.
int Samples(double seconds, int rate) { return std::max(1, static_cast<int>(std::lround(seconds * rate))); }

double Rms(const std::vector<float>& x) {
  double sum = 0.0;
  for (float v : x) sum += static_cast<double>(v) * v;
  return x.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(x.size()));
}

void MixInto(std::vector<float>& out, const std::vector<float>& part, double rms) {
  const double k = rms / std::max(Rms(part), 1e-12);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] += static_cast<float>(k * part[i]);
}

// A short rise and a fade to exactly zero, so a one-off neither starts nor
// ends with a click of its own.
void Ends(std::vector<float>& x, int rate, double rise, double fade) {
  const int n = static_cast<int>(x.size());
  const int r = std::max(1, static_cast<int>(rise * rate));
  // The fade can't be longer than the clip, or n - f + i would start below zero.
  const int f = std::min(n, std::max(1, static_cast<int>(fade * rate)));
  for (int i = 0; i < std::min(r, n); ++i) x[static_cast<std::size_t>(i)] *= static_cast<float>(i) / r;
  for (int i = 0; i < f; ++i) {
    // Dividing by f - 1 brings t to exactly 1 on the last sample of a longer fade, where the
    // cosine gives a factor of 0.
    const double t = static_cast<double>(i) / std::max(1, f - 1);  // 0 .. 1 over the fade
    x[static_cast<std::size_t>(n - f + i)] *= static_cast<float>(0.5 + 0.5 * std::cos(kPi * t));
  }
}

}  // namespace

std::vector<float> MakeGravelLoop(double seconds, int rate, std::uint64_t seed) {
  Random random(seed);
  const int n = Samples(seconds, rate);

  std::vector<float> rumble = WhiteNoise(n, random);
  FilterLoop(rumble, Biquad::LowPass(220.0, 0.7, rate));
  const std::vector<float> sway = SmoothLoopNoise(n, static_cast<int>(seconds * 4), random);
  for (int i = 0; i < n; ++i) rumble[static_cast<std::size_t>(i)] *= 0.8f + 0.2f * sway[static_cast<std::size_t>(i)];

  // Crunch: many small grains, each a burst of band noise dying in a few ms.
  std::vector<float> grains(static_cast<std::size_t>(n), 0.0f);
  const int grain_count = static_cast<int>(seconds * 350);
  for (int g = 0; g < grain_count; ++g) {
    // Decay time in samples, from 2 to 8 ms. The grain runs for five of these, by which point
    // under 1% of its level is left.
    const double tau = (0.002 + 0.006 * random.Unit()) * rate;
    // Multiplying two draws favours small values, so quiet grains outnumber loud ones.
    const double level = 0.2 + 0.8 * random.Unit() * random.Unit();
    std::vector<float> env(static_cast<std::size_t>(5 * tau));
    const double decay = std::exp(-1.0 / tau);
    double e = level;
    for (float& x : env) {
      x = static_cast<float>(e);
      e *= decay;
    }
    // This only builds an envelope; one noise track is multiplied by it below. A grain that passes
    // the end carries on at the start.
    AddWrapped(grains, env, static_cast<int>(random.Unit() * n));
  }
  std::vector<float> crunch = WhiteNoise(n, random);
  for (int i = 0; i < n; ++i) crunch[static_cast<std::size_t>(i)] *= grains[static_cast<std::size_t>(i)];
  FilterLoop(crunch, Biquad::BandPass(2200.0, 0.6, rate));

  // Pebbles ticking on the underbody.
  std::vector<float> ticks(static_cast<std::size_t>(n), 0.0f);
  const int tick_count = static_cast<int>(seconds * 40);
  for (int t = 0; t < tick_count; ++t) {
    const double hz = 2500.0 + 3500.0 * random.Unit();
    const double tau = (0.001 + 0.001 * random.Unit()) * rate;
    const double level = 0.3 + 0.7 * random.Unit();
    std::vector<float> tick(static_cast<std::size_t>(6 * tau));
    for (std::size_t i = 0; i < tick.size(); ++i) {
      tick[i] = static_cast<float>(level * std::sin(kTwoPi * hz * i / rate) * std::exp(-static_cast<double>(i) / tau));
    }
    AddWrapped(ticks, tick, static_cast<int>(random.Unit() * n));
  }

  std::vector<float> out(static_cast<std::size_t>(n), 0.0f);
  MixInto(out, rumble, 0.5);
  MixInto(out, crunch, 1.0);
  MixInto(out, ticks, 0.3);
  // The filter changes the peak, so it has to come before Normalize.
  FilterLoop(out, Biquad::HighPass(40.0, 0.7, rate));
  Normalize(out, 0.8f);
  return out;
}

std::vector<float> MakeSkidLoop(double seconds, int rate, std::uint64_t seed) {
  Random random(seed);
  const int n = Samples(seconds, rate);
  const double hz = 900.0 + 200.0 * random.Unit();

  std::vector<float> deviation = SmoothLoopNoise(n, static_cast<int>(seconds * 2), random);
  const std::vector<float> shake = SmoothLoopNoise(n, static_cast<int>(seconds * 14), random);
  for (int i = 0; i < n; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    // For noise within ±1 the pitch strays at most 6% either way: a slow wander plus a faster
    // shake.
    deviation[k] = 0.05f * deviation[k] + 0.01f * shake[k];
  }
  const std::vector<double> steps = LoopPhaseSteps(hz, deviation, rate);
  const std::vector<float> swell = SmoothLoopNoise(n, static_cast<int>(seconds * 6), random);

  std::vector<float> squeal(static_cast<std::size_t>(n));
  double phase = 0.0;
  for (int i = 0; i < n; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const double s = std::sin(kTwoPi * phase), c = std::cos(kTwoPi * phase);
    // The brackets are sin 2x and sin 3x written in s and c, so the overtones need no further sine
    // calls.
    const double tone = s + 0.35 * (2.0 * s * c) + 0.15 * (3.0 * s - 4.0 * s * s * s);
    squeal[k] = static_cast<float>(tone * (0.75 + 0.25 * swell[k]));
    // Adding up steps lets the pitch wander without a jump in the wave. Dropping whole cycles
    // leaves the sine unchanged and keeps the phase small.
    phase += steps[k];
    phase -= std::floor(phase);
  }

  std::vector<float> scrub = WhiteNoise(n, random);
  FilterLoop(scrub, Biquad::BandPass(1800.0, 0.7, rate));

  std::vector<float> out(static_cast<std::size_t>(n), 0.0f);
  MixInto(out, squeal, 1.0);
  MixInto(out, scrub, 0.25);
  Normalize(out, 0.8f);
  return out;
}

std::vector<float> MakeImpact(double seconds, int rate, std::uint64_t seed) {
  Random random(seed);
  const int n = Samples(seconds, rate);

  std::vector<float> thump(static_cast<std::size_t>(n));
  double phase = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    thump[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(kTwoPi * phase) * std::exp(-t / 0.09));
    // In cycles per sample: the pitch starts at 110 Hz, is about 69 Hz after 50 ms and nears 45
    // Hz.
    phase += (45.0 + 65.0 * std::exp(-t / 0.05)) / rate;  // the pitch drops as the panel settles
  }

  std::vector<float> crunch = WhiteNoise(n, random);
  FilterOnce(crunch, Biquad::LowPass(1800.0, 0.7, rate));
  for (int i = 0; i < n; ++i) crunch[static_cast<std::size_t>(i)] *= static_cast<float>(std::exp(-i / (0.035 * rate)));

  std::vector<float> ring(static_cast<std::size_t>(n), 0.0f);
  // The upper frequencies aren't whole multiples of the lowest, as in struck metal, so they ring
  // as a clang and not as one note.
  for (const double hz : {320.0, 780.0, 1450.0, 2230.0}) {
    const double f = hz * (1.0 + 0.05 * random.Signed());
    const double level = 0.1 + 0.15 * random.Unit();
    const double tau = (0.08 + 0.07 * random.Unit()) * rate;
    for (int i = 0; i < n; ++i) {
      ring[static_cast<std::size_t>(i)] += static_cast<float>(level * std::sin(kTwoPi * f * i / rate) * std::exp(-i / tau));
    }
  }

  std::vector<float> out(static_cast<std::size_t>(n), 0.0f);
  MixInto(out, thump, 1.0);
  MixInto(out, crunch, 0.6);
  MixInto(out, ring, 0.25);
  // Done before Normalize, so the peak is measured on the faded clip; scaling then leaves the
  // zeros at both ends.
  Ends(out, rate, 0.0015, 0.03);
  Normalize(out, 0.9f);
  return out;
}

std::vector<float> MakeClick(double seconds, int rate, std::uint64_t seed) {
  Random random(seed);
  const int n = Samples(seconds, rate);
  std::vector<float> tone(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    tone[static_cast<std::size_t>(i)] =
        static_cast<float>((std::sin(kTwoPi * 1800.0 * t) + 0.35 * std::sin(kTwoPi * 3700.0 * t)) * std::exp(-t / 0.006));
  }
  std::vector<float> tick = WhiteNoise(n, random);
  FilterOnce(tick, Biquad::BandPass(4000.0, 1.0, rate));
  for (int i = 0; i < n; ++i) tick[static_cast<std::size_t>(i)] *= static_cast<float>(std::exp(-i / (0.0008 * rate)));

  std::vector<float> out(static_cast<std::size_t>(n), 0.0f);
  MixInto(out, tone, 1.0);
  // MixInto measures level over the whole clip, so this burst, which decays in 0.8 ms against the
  // tone's 6, starts louder than 0.3 suggests.
  MixInto(out, tick, 0.3);
  Ends(out, rate, 0.0003, 0.01);
  Normalize(out, 0.7f);
  return out;
}

}  // namespace rc
