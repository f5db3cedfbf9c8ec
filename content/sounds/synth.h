#pragma once
// Small building blocks of the game's sound synthesis. Loops are built
// circularly (periodic modulation, whole numbers of cycles, filters warmed up
// on the buffer's own tail) so the last sample runs on into the first.
#include <cstdint>
#include <vector>

namespace rc::synth {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

// Seeded, and the same on every standard library (unlike std distributions).
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  double Unit();     // [0, 1)
  double Signed();   // [-1, 1)

 private:
  std::uint64_t state_;
};

// A smooth periodic curve through `points` random values in [-1, 1], read at
// `n` evenly spaced samples (cubic through the points, wrapping around).
std::vector<float> SmoothLoopNoise(int n, int points, Random& random);

std::vector<float> WhiteNoise(int n, Random& random);

// Second-order filter sections (cookbook formulas).
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  static Biquad LowPass(double hz, double q, int rate);
  static Biquad HighPass(double hz, double q, int rate);
  static Biquad BandPass(double hz, double q, int rate);  // 0 dB at the centre
};

// Filters `x` in place as if it repeated forever.
void FilterLoop(std::vector<float>& x, const Biquad& f);
// Filters a one-off sound in place (silence before it).
void FilterOnce(std::vector<float>& x, const Biquad& f);

// Phase increments (in cycles per sample) for a tone of `hz` whose relative
// frequency deviation is `deviation[i]`, scaled so the loop holds a whole
// number of cycles.
std::vector<double> LoopPhaseSteps(double hz, const std::vector<float>& deviation, int rate);

// Scales so the largest magnitude is `peak`.
void Normalize(std::vector<float>& x, float peak);

// Adds `event` into `x` at `at`, wrapping past the end.
void AddWrapped(std::vector<float>& x, const std::vector<float>& event, int at);

}  // namespace rc::synth
