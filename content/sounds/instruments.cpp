/*
 * Builds each note or drum hit sample by sample into a buffer of its own. Bass, Pad and Lead share
 * one path: a Phase steps through the wavetables, the tone goes through a low-pass, and an
 * Envelope scales the result, with the buffer made longer than the held time to take the release.
 * Pluck feeds its own earlier output back instead, and the drums are decaying sines and filtered
 * noise. The noisy ones draw from the caller's generator, so the order in which notes are made
 * decides their samples.
 */
#include "content/sounds/instruments.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rc::instruments {
namespace {

constexpr int kTable = 2048;

// One cycle of a sum of harmonics of 1/k^tilt amplitude (odd ones only for
// a square), peak about 1.
struct Wavetable {
  std::array<float, kTable + 1> v{};  // the last repeats the first, for interpolation
  // Harmonics that share a phase add up to an uneven height, so the cycle is scaled by its
  // measured peak. The closing copy of entry 0 comes after that scaling, so both ends of the table
  // match.
  Wavetable(int harmonics, bool odd_only) {
    for (int i = 0; i < kTable; ++i) {
      double s = 0.0;
      for (int k = 1; k <= harmonics; k += odd_only ? 2 : 1) s += std::sin(synth::kTwoPi * k * i / kTable) / k;
      v[static_cast<std::size_t>(i)] = static_cast<float>(s);
    }
    float peak = 0.0f;
    for (int i = 0; i < kTable; ++i) peak = std::max(peak, std::fabs(v[static_cast<std::size_t>(i)]));
    for (float& x : v) x /= peak;
    v[kTable] = v[0];
  }
  // The phase must stay below 1, or the read runs past the table. A phase of 0.25 lands on entry
  // 512 exactly; the highest index read is the extra entry at kTable.
  float operator()(double phase) const {  // phase in cycles, in [0, 1)
    const double p = phase * kTable;
    const auto i = static_cast<std::size_t>(p);
    const float f = static_cast<float>(p - static_cast<double>(i));
    return v[i] + f * (v[i + 1] - v[i]);
  }
};

// Sawtooths with few and with many harmonics: the bright one is for notes
// low enough that its top harmonic stays under the Nyquist frequency.
const Wavetable& Saw(bool bright) {
  // Function statics are built once, on first use, and C++ makes that first use thread-safe, which
  // matters because clips are made on several threads.
  static const Wavetable dull(6, false), full(24, false);
  return bright ? full : dull;
}
const Wavetable& Square() {
  static const Wavetable square(9, true);
  return square;
}
const Wavetable& Sine() {
  static const Wavetable sine(1, false);
  return sine;
}

// A phase in cycles that stays in [0, 1).
struct Phase {
  double p = 0.0;
  double Step(double cycles) {
    p += cycles;
    // The floor also copes with a step of more than one cycle: 2.3 comes back as 0.3.
    if (p >= 1.0) p -= std::floor(p);
    return p;
  }
};

// Attack, hold at 1 for `held` seconds from the start, then an exponential
// release of `release` seconds to -60 dB; read once per sample in order.
struct Envelope {
  double attack, release;
  double held = 0.0;
  int rate = 1;
  std::size_t n = 0;
  double level = 0.0;
  double decay = 1.0;
  Envelope(double attack_s, double release_s) : attack(attack_s), release(release_s) {}
  // Must run before the first Next, since the decay depends on the sample rate. exp(-6.9) is about
  // 0.001, so the level falls to a thousandth over `release` seconds. The sample counter is not
  // reset, so an Envelope serves one note.
  void Start(double held_s, int rate_hz) {
    held = held_s;
    rate = rate_hz;
    decay = std::exp(-6.9 / (release * rate));
  }
  // The release multiplies the last stored level, so it goes on from wherever the note stood. The
  // attack is tested first: a note held for less than the attack still climbs to the top before it
  // falls.
  double Next() {
    const double t = static_cast<double>(n++) / rate;
    if (t < attack) return level = t / attack;
    if (t < held) return level = 1.0;
    return level *= decay;
  }
};

// At least one sample, so even a note of no length gives a buffer that can be indexed.
std::vector<float> Blank(double seconds, int rate) {
  return std::vector<float>(static_cast<std::size_t>(std::max(1.0, seconds * rate)));
}

}  // namespace

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

std::vector<float> Pluck(double hz, double seconds, int rate, synth::Random& random) {
  std::vector<float> y = Blank(seconds, rate);
  // The string's loop is the delay plus half a sample of the averaging.
  const double delay = std::max(2.0, rate / hz - 0.5);
  // Noise fills a little more than one period before the feedback starts. At 22050 Hz and 220 Hz
  // the delay is 99.73 samples and the burst 101, so the first read back is at 1.27 and has a
  // sample on either side of it.
  const auto burst = static_cast<std::size_t>(std::ceil(delay)) + 1;
  synth::FilterState soften;
  const auto lp = synth::Biquad::LowPass(std::min(4000.0, rate * 0.4), 0.7, rate);
  for (std::size_t n = 0; n < y.size(); ++n) {
    if (n < burst) {
      y[n] = soften.Step(lp, static_cast<float>(random.Signed()));
      continue;
    }
    const double at = static_cast<double>(n) - delay;
    const auto i = static_cast<std::size_t>(at);
    const float f = static_cast<float>(at - static_cast<double>(i));
    // The delay is rarely a whole number, so both neighbouring outputs are read by interpolation
    // to keep the pitch true. The minimum delay of 2 ensures that y[i + 1] is already written.
    const float a = y[i] + f * (y[i + 1] - y[i]);
    const float b = i > 0 ? y[i - 1] + f * (y[i] - y[i - 1]) : a;
    // Averaging two adjacent outputs dulls the high harmonics faster than the low ones, and 0.996
    // makes the whole string die away: at 220 Hz it alone leaves about 0.41 after a second.
    y[n] = 0.996f * 0.5f * (a + b);
  }
  // Fade the last 30 ms so a cut string does not click.
  const std::size_t fade = std::min(y.size(), static_cast<std::size_t>(0.03 * rate));
  for (std::size_t k = 0; k < fade; ++k) y[y.size() - 1 - k] *= static_cast<float>(k) / static_cast<float>(fade);
  return y;
}

// The corner starts at 1580 Hz and sinks towards 180 Hz, passing about 695 Hz after 90 ms. The
// 24-harmonic saw is used at any pitch, so `hz` should stay below rate / 48, about 459 Hz at
// 22050.
std::vector<float> Bass(double hz, double seconds, int rate) {
  Envelope env(0.005, 0.08);
  env.Start(seconds, rate);
  std::vector<float> y = Blank(seconds + env.release, rate);
  const auto lp_hz = [&](double t) { return 180.0 + 1400.0 * std::exp(-t / 0.09); };
  synth::FilterState state;
  synth::Biquad lp;
  const Wavetable& saw = Saw(true);
  const Wavetable& sine = Sine();
  Phase phase;
  for (std::size_t n = 0; n < y.size(); ++n) {
    // The filter closes after the attack: re-tuned every 32 samples.
    if (n % 32 == 0) lp = synth::Biquad::LowPass(lp_hz(static_cast<double>(n) / rate), 1.2, rate);
    const double p = phase.Step(hz / rate);
    const float tone = 0.7f * saw(p) + 0.5f * sine(p);
    y[n] = static_cast<float>(env.Next()) * state.Step(lp, tone);
  }
  return y;
}

std::vector<float> Pad(double hz, double seconds, int rate) {
  Envelope env(0.35, 0.6);
  env.Start(seconds, rate);
  std::vector<float> y = Blank(seconds + env.release, rate);
  // At 22050 Hz the limit is about 413 Hz: MIDI note 67 (392 Hz) gets the full saw and 68 (415 Hz)
  // the dull one.
  const Wavetable& saw = Saw(hz * 24 < rate * 0.45);
  Phase a, b{0.37};  // two voices a few cents apart
  synth::FilterState state;
  const auto lp = synth::Biquad::LowPass(1800.0, 0.6, rate);
  for (std::size_t n = 0; n < y.size(); ++n) {
    // The two voices drift against each other at 0.006 * hz, a slow beat of 1.3 Hz for a 220 Hz
    // note.
    const float tone = 0.5f * (saw(a.Step(hz * 1.003 / rate)) + saw(b.Step(hz * 0.997 / rate)));
    y[n] = static_cast<float>(env.Next()) * state.Step(lp, tone);
  }
  return y;
}

std::vector<float> Lead(double hz, double seconds, int rate) {
  Envelope env(0.01, 0.15);
  env.Start(seconds, rate);
  std::vector<float> y = Blank(seconds + env.release, rate);
  Phase phase, wobble;
  synth::FilterState state;
  const auto lp = synth::Biquad::LowPass(3000.0, 0.8, rate);
  const Wavetable& square = Square();
  const Wavetable& saw = Saw(false);
  const Wavetable& sine = Sine();
  const std::size_t settle = static_cast<std::size_t>(0.15 * rate);
  for (std::size_t n = 0; n < y.size(); ++n) {
    // The wobble phase advances only after the settling time, so the vibrato grows from zero and
    // the pitch does not jump. Its depth is 0.6 percent, about a tenth of a semitone.
    const double vibrato = n > settle ? 0.006 * sine(wobble.Step(5.5 / rate)) : 0.0;
    const double p = phase.Step(hz * (1.0 + vibrato) / rate);
    const float tone = 0.6f * square(p) + 0.4f * saw(p);
    y[n] = static_cast<float>(env.Next()) * state.Step(lp, tone);
  }
  return y;
}

std::vector<float> Kick(int rate) {
  std::vector<float> y = Blank(0.35, rate);
  double phase = 0.0;
  for (std::size_t n = 0; n < y.size(); ++n) {
    const double t = static_cast<double>(n) / rate;
    const double hz = 45.0 + 110.0 * std::exp(-t / 0.03);  // the thump falls in pitch
    // The phase is summed step by step because the pitch changes; sin(hz * t) with a falling hz
    // would sweep wrongly.
    phase += hz / rate;
    // The sine starts near zero, so this 4 ms ramp supplies the sharp edge of the hit.
    const double click = t < 0.004 ? 0.3 * (1.0 - t / 0.004) : 0.0;
    y[n] = static_cast<float>(std::exp(-t / 0.09) * std::sin(synth::kTwoPi * phase) + click);
  }
  return y;
}

std::vector<float> Snare(int rate, synth::Random& random) {
  std::vector<float> y = Blank(0.25, rate);
  const auto band = synth::Biquad::BandPass(2500.0, 0.7, rate);
  synth::FilterState state;
  for (std::size_t n = 0; n < y.size(); ++n) {
    const double t = static_cast<double>(n) / rate;
    // The noise outlasts the 185 Hz body: after 0.1 s its envelope is still 0.19, the body's about
    // 0.02.
    const double noise = state.Step(band, static_cast<float>(random.Signed())) * std::exp(-t / 0.06);
    const double body = 0.6 * std::sin(synth::kTwoPi * 185.0 * t) * std::exp(-t / 0.03);
    y[n] = static_cast<float>(noise + body);
  }
  return y;
}

std::vector<float> Hat(double seconds, int rate, synth::Random& random) {
  // The buffer lasts nine decay constants, so the hit has faded to about 0.0001 by its end.
  std::vector<float> y = Blank(seconds * 3.0, rate);
  const auto high = synth::Biquad::HighPass(7000.0, 0.7, rate);
  synth::FilterState state;
  for (std::size_t n = 0; n < y.size(); ++n) {
    const double t = static_cast<double>(n) / rate;
    y[n] = static_cast<float>(state.Step(high, static_cast<float>(random.Signed())) * std::exp(-t / (seconds / 3.0)));
  }
  return y;
}

}  // namespace rc::instruments
