#pragma once
// Small building blocks of the game's sound synthesis. Loops are built
// circularly (periodic modulation, whole numbers of cycles, filters warmed up
// on the buffer's own tail) so the last sample runs on into the first.
#include <algorithm>
#include <cmath>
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
  // Moves on as `draws` calls of Next would.
  void Skip(std::uint64_t draws);

 private:
  std::uint64_t state_;
};

// A smooth periodic curve through `points` random values in [-1, 1], read at
// `n` evenly spaced samples (cubic through the points, wrapping around).
std::vector<float> SmoothLoopNoise(int n, int points, Random& random);

// The same curve read one sample at a time, without a buffer of `n`.
class LoopCurve {
 public:
  LoopCurve(int n, int points, Random& random);
  float operator()(int i) const;

 private:
  int n_, points_;
  std::vector<double> p_;
  // The segment last read, its cubic's coefficients: reads run in order.
  mutable long segment_ = -1;
  mutable double p1_ = 0, c1_ = 0, c2_ = 0, c3_ = 0;
};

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

struct FilterState {
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  float Step(const Biquad& f, float in) {
    const double y = f.b0 * in + f.b1 * x1 + f.b2 * x2 - f.a1 * y1 - f.a2 * y2;
    x2 = x1;
    x1 = in;
    y2 = y1;
    y1 = y;
    return static_cast<float>(y);
  }
};

// WhiteNoise(n) through FilterLoop, read in order one sample at a time: the
// same draws from `random`, no buffer of `n`. Restart reads it again.
class LoopNoise {
 public:
  LoopNoise(int n, const Biquad& f, Random& random);
  float Next();
  void Restart();

 private:
  Biquad f_;
  Random start_, at_;
  FilterState warm_, state_;
};

// Phase increments (in cycles per sample) for a tone of `hz` whose relative
// frequency deviation is `deviation[i]`, scaled so the loop holds a whole
// number of cycles.
std::vector<double> LoopPhaseSteps(double hz, const std::vector<float>& deviation, int rate);
// The same steps one at a time: step(i) = base * (1 + deviation(i)).
struct LoopPhase {
  double base = 0.0;
  double operator()(float deviation) const { return base * (1.0 + deviation); }
};
template <class Deviation>
LoopPhase MakeLoopPhase(double hz, int n, int rate, const Deviation& deviation) {
  double total = 0.0;
  for (int i = 0; i < n; ++i) total += hz * (1.0 + deviation(i)) / rate;
  const double scale = total > 0.0 ? std::max(1.0, std::round(total)) / total : 1.0;
  return {hz / rate * scale};
}

// Scales so the largest magnitude is `peak`.
void Normalize(std::vector<float>& x, float peak);

// Adds `event` into `x` at `at`, wrapping past the end.
void AddWrapped(std::vector<float>& x, const std::vector<float>& event, int at);

}  // namespace rc::synth
