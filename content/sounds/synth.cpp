/*
 * Supplies the random numbers, filters and loop helpers that the sounds are built from. What is
 * meant to repeat is made circular: curves wrap their control points, filters are warmed up on the
 * end of the loop before its start is computed, phase steps add up to whole cycles, and events
 * that overrun the end continue at the beginning. Randomness comes from a generator passed by
 * reference, so the number and order of draws are part of each result.
 */
#include "content/sounds/synth.h"

#include <algorithm>
#include <cmath>

namespace rc::synth {

std::uint64_t Random::Next() {  // splitmix64
  // The state moves by a fixed amount per draw and the mixing below does not feed back into it.
  // That is what lets Skip jump over any number of draws with one multiplication, modulo 2^64.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The top 53 bits fill a double's precision exactly, giving values from 0 up to but not including
// 1.
double Random::Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
double Random::Signed() { return 2.0 * Unit() - 1.0; }
void Random::Skip(std::uint64_t draws) { state_ += draws * 0x9E3779B97F4A7C15ull; }

LoopCurve::LoopCurve(int n, int points, Random& random)
    : n_(std::max(n, 1)), points_(std::max(points, 2)), p_(static_cast<std::size_t>(points_)) {
  for (double& v : p_) v = random.Signed();
}

// Expects 0 <= i < n. With n = 100 and 4 points, sample 30 falls in segment 1 at t = 0.2. The
// cubic's coefficients are kept until the segment changes, so reading in order is cheap, but even
// these const calls write to the object and it must not be shared between threads.
float LoopCurve::operator()(int i) const {
  const long k = static_cast<long>(i) * points_ / n_;  // the segment holding sample i
  const double t = static_cast<double>(static_cast<long>(i) * points_ - k * n_) / n_;
  if (k != segment_) {
    const auto at = [&](long j) { return p_[static_cast<std::size_t>((j + points_) % points_)]; };
    const double p0 = at(k - 1), p1 = at(k), p2 = at(k + 1), p3 = at(k + 2);
    segment_ = k;
    p1_ = p1;
    c1_ = 0.5 * (p2 - p0);
    c2_ = 0.5 * (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3);
    c3_ = 0.5 * (3.0 * (p1 - p2) + p3 - p0);
  }
  // The cubic passes through its points but can overshoot between them, hence the clamp.
  return static_cast<float>(std::clamp(p1_ + t * (c1_ + t * (c2_ + t * c3_)), -1.0, 1.0));
}

// Streams what WhiteNoise followed by FilterLoop would give, without storing the loop. The
// generator is copied before the skip, and the caller's then stands where n draws would have left
// it. For n = 20000 the warm-up skips 11808 draws and filters the last 8192.
LoopNoise::LoopNoise(int n, const Biquad& f, Random& random) : f_(f), start_(random), at_(random) {
  n = std::max(n, 0);
  random.Skip(static_cast<std::uint64_t>(n));
  // As FilterLoop: the state at the start is the one the tail leaves behind.
  const int warm = std::min(n, 8192);
  Random tail = start_;
  tail.Skip(static_cast<std::uint64_t>(n - warm));
  for (int i = 0; i < warm; ++i) warm_.Step(f_, static_cast<float>(tail.Signed()));
  state_ = warm_;
}

float LoopNoise::Next() { return state_.Step(f_, static_cast<float>(at_.Signed())); }

// Next does not count samples, so the caller must call this after n of them to repeat the loop.
void LoopNoise::Restart() {
  at_ = start_;
  state_ = warm_;
}

std::vector<float> SmoothLoopNoise(int n, int points, Random& random) {
  std::vector<float> out(static_cast<std::size_t>(std::max(n, 0)));
  if (n <= 0) return out;
  points = std::max(points, 2);
  std::vector<double> p(static_cast<std::size_t>(points));
  for (double& v : p) v = random.Signed();
  const auto at = [&](int i) { return p[static_cast<std::size_t>((i + points) % points)]; };
  // Catmull-Rom through the points, one segment at a time.
  for (int k = 0; k < points; ++k) {
    const double p0 = at(k - 1), p1 = at(k), p2 = at(k + 1), p3 = at(k + 2);
    const double c1 = 0.5 * (p2 - p0), c2 = 0.5 * (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3),
                 c3 = 0.5 * (3.0 * (p1 - p2) + p3 - p0);
    // Rounding both bounds up gives each sample to exactly one segment. With n = 10 and 4 points
    // the segments start at 0, 3, 5 and 8; segment 1 begins at t = 0.2 and steps by 0.4. With more
    // points than samples some segments are empty.
    const long begin = (static_cast<long>(k) * n + points - 1) / points;  // first i with i * points >= k * n
    const long end = (static_cast<long>(k + 1) * n + points - 1) / points;
    const double dt = static_cast<double>(points) / n;
    double t = static_cast<double>(begin * points - static_cast<long>(k) * n) / n;
    for (long i = begin; i < end; ++i, t += dt) {
      const double v = p1 + t * (c1 + t * (c2 + t * c3));
      out[static_cast<std::size_t>(i)] = static_cast<float>(std::clamp(v, -1.0, 1.0));
    }
  }
  return out;
}

std::vector<float> WhiteNoise(int n, Random& random) {
  std::vector<float> out(static_cast<std::size_t>(std::max(n, 0)));
  for (float& v : out) v = static_cast<float>(random.Signed());
  return out;
}

namespace {

struct Coefficients {
  double w, cosw, alpha;
};

Coefficients Prepare(double hz, double q, int rate) {
  // Keeps the corner below half the sample rate and q above zero, so alpha stays positive and
  // finite. At 22050 Hz the highest corner is 10804.5 Hz.
  const double w = kTwoPi * std::clamp(hz, 1.0, 0.49 * rate) / rate;
  return {w, std::cos(w), std::sin(w) / (2.0 * std::max(q, 0.01))};
}

// Dividing by a0 here saves a division per sample; it is 1 + alpha, so it is not zero.
Biquad Normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
  return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

}  // namespace

Biquad Biquad::LowPass(double hz, double q, int rate) {
  const auto [w, c, a] = Prepare(hz, q, rate);
  return Normalised((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::HighPass(double hz, double q, int rate) {
  const auto [w, c, a] = Prepare(hz, q, rate);
  return Normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

// The gain at the centre is 1 whatever q is, so a higher q narrows the band without making its
// peak louder.
Biquad Biquad::BandPass(double hz, double q, int rate) {
  const auto [w, c, a] = Prepare(hz, q, rate);
  return Normalised(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

void FilterLoop(std::vector<float>& x, const Biquad& f) {
  if (x.empty()) return;
  // Run over the tail first so the state at the start is the one the end
  // leaves behind; the filters used here forget within a few thousand samples.
  FilterState s;
  const std::size_t warm = std::min<std::size_t>(x.size(), 8192);
  // This pass only sets the state; its output is dropped and x is still unfiltered for the next
  // one. A loop shorter than 8192 samples is run through once in full.
  for (std::size_t i = x.size() - warm; i < x.size(); ++i) s.Step(f, x[i]);
  for (float& v : x) v = s.Step(f, v);
}

// Starts from silence, so it suits one-off sounds; on a loop the seam would be heard.
void FilterOnce(std::vector<float>& x, const Biquad& f) {
  FilterState s;
  for (float& v : x) v = s.Step(f, v);
}

std::vector<double> LoopPhaseSteps(double hz, const std::vector<float>& deviation, int rate) {
  std::vector<double> steps(deviation.size());
  double total = 0.0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i] = hz * (1.0 + deviation[i]) / rate;
    total += steps[i];
  }
  if (total > 0.0) {
    // A whole number of cycles makes the phase meet itself at the seam. One second at 100.3 Hz
    // without deviation is scaled to 100 cycles, and a loop of 0.3 cycles is raised to one.
    const double scale = std::max(1.0, std::round(total)) / total;
    for (double& s : steps) s *= scale;
  }
  return steps;
}

void Normalize(std::vector<float>& x, float peak) {
  float most = 0.0f;
  for (float v : x) most = std::max(most, std::fabs(v));
  // Silence is left alone, as scaling it would divide by zero.
  if (most <= 0.0f) return;
  const float k = peak / most;
  for (float& v : x) v *= k;
}

void AddWrapped(std::vector<float>& x, const std::vector<float>& event, int at) {
  if (x.empty()) return;
  const std::size_t n = x.size();
  // The second remainder handles a negative start: -30 in a loop of 100 becomes 70. The size is
  // cast to signed first, or the negative value would turn into a huge unsigned one.
  std::size_t j = static_cast<std::size_t>(((at % static_cast<long>(n)) + static_cast<long>(n)) % static_cast<long>(n));
  for (float v : event) {
    x[j] += v;
    if (++j == n) j = 0;
  }
}

}  // namespace rc::synth
