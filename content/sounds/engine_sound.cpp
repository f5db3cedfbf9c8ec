#include "content/sounds/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "content/sounds/synth.h"

namespace rc {
namespace {

using namespace synth;

constexpr int kTableSize = 4096;  // one engine cycle
constexpr double kTopHz = 6000.0; // nothing above this survives a pitch of 1.5 cleanly

// Sum of the cycle's harmonics. Harmonic h at entry i is the base sine at
// entry h * i (mod the size), so every term is two look-ups.
std::vector<float> HarmonicTable(const std::vector<double>& amplitude, const std::vector<double>& phase) {
  static_assert((kTableSize & (kTableSize - 1)) == 0);
  std::vector<double> sine(kTableSize), cosine(kTableSize);
  for (int i = 0; i < kTableSize; ++i) {
    sine[static_cast<std::size_t>(i)] = std::sin(kTwoPi * i / kTableSize);
    cosine[static_cast<std::size_t>(i)] = std::cos(kTwoPi * i / kTableSize);
  }
  std::vector<double> acc(kTableSize, 0.0);
  for (std::size_t h = 1; h < amplitude.size(); ++h) {
    if (amplitude[h] <= 0.0) continue;
    const double a = amplitude[h] * std::cos(phase[h]), b = amplitude[h] * std::sin(phase[h]);
    for (std::size_t i = 0; i < kTableSize; ++i) {
      const std::size_t j = (h * i) & (kTableSize - 1);
      acc[i] += a * sine[j] + b * cosine[j];
    }
  }
  std::vector<float> table(kTableSize + 1);
  for (int i = 0; i < kTableSize; ++i) table[static_cast<std::size_t>(i)] = static_cast<float>(acc[static_cast<std::size_t>(i)]);
  table[kTableSize] = table[0];  // so a read between the last entry and the first needs no wrap
  return table;
}

// Linear read of a table at a phase in [0, 1).
struct TablePosition {
  std::size_t i;
  float t;
  explicit TablePosition(double phase) {
    const double u = phase * kTableSize;
    i = std::min(static_cast<std::size_t>(u), static_cast<std::size_t>(kTableSize - 1));
    t = static_cast<float>(u - static_cast<double>(i));
  }
  float operator()(const std::vector<float>& table) const { return table[i] + (table[i + 1] - table[i]) * t; }
};

double Envelope(const EngineVoice& v, double hz) {
  const double rolloff = 1.0 / std::sqrt(1.0 + std::pow(hz / v.brightness_hz, 2.0 * v.rolloff_order));
  const double d = (hz - v.resonance_hz) / v.resonance_width_hz;
  const double resonance = 1.0 + v.resonance_gain * std::exp(-d * d);
  const double rumble_cut = hz / (hz + 40.0);
  return rolloff * resonance * rumble_cut;
}

// The tone of one cycle: firing orders at full strength, the orders between
// them at `uneven` (that is what makes a four burble and a five warble).
std::vector<float> ToneTable(const EngineVoice& v, double cycle_hz, Random& random) {
  const int top = std::min(static_cast<int>(kTopHz / cycle_hz), kTableSize / 6);
  std::vector<double> amplitude(static_cast<std::size_t>(top) + 1, 0.0), phase(amplitude.size(), 0.0);
  for (int h = 1; h <= top; ++h) {
    const bool firing = h % v.cylinders == 0;
    const double order = firing ? 1.0 : v.uneven * (0.5 + 0.5 * random.Unit());
    const double envelope = Envelope(v, h * cycle_hz);
    // Harmonics 60 dB down add nothing audible and cost most of the table.
    amplitude[static_cast<std::size_t>(h)] = envelope < 1e-3 ? 0.0 : envelope * order * (1.0 + 0.3 * random.Signed());
    // Firing orders nearly in phase give the pulse its punch; the rest scatter.
    phase[static_cast<std::size_t>(h)] = firing ? -kPi / 2 + 1.0 * random.Signed() : kPi * random.Signed();
  }
  return HarmonicTable(amplitude, phase);
}

// Combustion noise follows the firings, each cylinder a little different.
std::vector<float> FiringEnvelope(const EngineVoice& v, Random& random) {
  std::vector<double> level(static_cast<std::size_t>(v.cylinders));
  for (double& l : level) l = 1.0 + 0.25 * random.Signed();
  std::vector<float> table(kTableSize + 1);
  for (int i = 0; i <= kTableSize; ++i) {
    const double u = static_cast<double>(i % kTableSize) / kTableSize * v.cylinders;
    const int cylinder = static_cast<int>(u) % v.cylinders;
    const double within = u - std::floor(u);
    // A sharp rise at the firing and a decay until the next one.
    const double pulse = std::exp(-within * 5.0) * std::min(1.0, within * 40.0);
    table[static_cast<std::size_t>(i)] = static_cast<float>(level[static_cast<std::size_t>(cylinder)] * pulse);
  }
  return table;
}

std::vector<float> Pop(int rate, Random& random) {
  const int n = rate / 16;
  std::vector<float> pop(static_cast<std::size_t>(n));
  const double level = 0.6 + 0.4 * random.Unit();
  const double thump_hz = 60.0 + 40.0 * random.Unit();
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double crack = random.Signed() * std::exp(-t / 0.010);
    const double thump = std::sin(kTwoPi * thump_hz * t) * std::exp(-t / 0.025);
    pop[static_cast<std::size_t>(i)] = static_cast<float>(level * (crack + 0.8 * thump) * std::min(1.0, t * rate / 8.0));
  }
  FilterOnce(pop, Biquad::LowPass(3500.0, 0.7, rate));
  return pop;
}

double Rms(const std::vector<float>& x) {
  double sum = 0.0;
  for (float v : x) sum += static_cast<double>(v) * v;
  return x.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(x.size()));
}

// The level of a band of noise from its first quarter (a second or two is
// plenty to measure it), read again from the start afterwards.
double LeadingRms(LoopNoise& noise, int n) {
  const int m = std::max(n / 4, std::min(n, 1));
  double power = 0.0;
  for (int i = 0; i < m; ++i) power += std::pow(static_cast<double>(noise.Next()), 2);
  noise.Restart();
  return m > 0 ? std::sqrt(power / m) : 0.0;
}

}  // namespace

std::vector<float> MakeEngineLoop(const EngineVoice& v, int rate) {
  Random random(v.seed);
  const int n = static_cast<int>(std::lround(v.seconds * rate));
  const double cycle_hz = v.rpm / 60.0 / 2.0;

  const std::vector<float> tone = ToneTable(v, cycle_hz, random);
  const std::vector<float> firing = FiringEnvelope(v, random);

  // Every modulation is read sample by sample: a clip holds only its output.
  // Speed: a slow drift and a faster flutter, both periodic over the loop.
  const LoopCurve drift(n, static_cast<int>(v.seconds * 3), random);
  const LoopCurve flutter(n, static_cast<int>(v.seconds * 25), random);
  const auto deviation = [&](int i) { return static_cast<float>(v.jitter * (drift(i) + 0.4 * flutter(i))); };
  const LoopPhase step = MakeLoopPhase(cycle_hz, n, rate, deviation);
  const LoopCurve level(n, static_cast<int>(v.seconds * cycle_hz / 2), random);

  LoopNoise noise(n, Biquad::BandPass(v.noise_hz, v.noise_q, rate), random);
  const double noise_rms = LeadingRms(noise, n);
  const double tone_rms = Rms(tone);
  const double noise_gain = v.noise * tone_rms / std::max(noise_rms * 0.4, 1e-9);

  std::vector<float> out(static_cast<std::size_t>(n));
  double phase = 0.0;
  for (int i = 0; i < n; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const TablePosition at(phase);
    const double body = at(tone) + noise_gain * noise.Next() * at(firing);
    out[k] = static_cast<float>(body * (1.0 + v.roughness * level(i)));
    phase += step(deviation(i));
    phase -= std::floor(phase);
  }

  if (v.whistle > 0.0) {
    // The turbine spools up and down a little; a thin band of hiss rides on it.
    const LoopCurve spool_curve(n, static_cast<int>(v.seconds * 1.5), random);
    const auto spool = [&](int i) { return spool_curve(i) * 0.03f; };
    const LoopPhase whistle_step = MakeLoopPhase(v.whistle_hz, n, rate, spool);
    LoopNoise hiss(n, Biquad::BandPass(v.whistle_hz * 1.3, 4.0, rate), random);
    const double hiss_gain = 0.5 / std::max(LeadingRms(hiss, n), 1e-9);
    std::vector<float> sine(kTableSize + 1);
    for (int i = 0; i <= kTableSize; ++i) sine[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
    double w = 0.0;
    for (int i = 0; i < n; ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      const float sp = spool(i);
      const double swell = 0.75 + 0.25 * sp / 0.03;
      out[k] += static_cast<float>(v.whistle * tone_rms * swell * (TablePosition(w)(sine) + hiss_gain * hiss.Next()));
      w += whistle_step(sp);
      w -= std::floor(w);
    }
  }

  for (int p = 0; p < v.pops; ++p) {
    std::vector<float> pop = Pop(rate, random);
    for (float& s : pop) s *= static_cast<float>(4.0 * tone_rms);
    AddWrapped(out, pop, static_cast<int>(random.Unit() * n));
  }

  Normalize(out, 0.85f);
  return out;
}

}  // namespace rc
