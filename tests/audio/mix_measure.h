#pragma once
// Measures of a rendered mix that hold with tolerances: levels, and where
// the energy of the spectrum sits.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <vector>

namespace rc::measure {

inline double Rms(const std::vector<float>& x, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  to = std::min(to, x.size());
  if (from >= to) return 0.0;
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(x[i]) * x[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

inline float Peak(const std::vector<float>& x) {
  float p = 0.0f;
  for (float v : x) p = std::max(p, std::fabs(v));
  return p;
}

// One channel of an interleaved stereo mix.
inline std::vector<float> Channel(const std::vector<float>& stereo, int channel) {
  std::vector<float> out(stereo.size() / 2);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = stereo[2 * i + static_cast<std::size_t>(channel)];
  return out;
}

// Power spectrum of a Hann-windowed stretch of 2^k samples from `from`.
inline std::vector<double> PowerSpectrum(const std::vector<float>& x, std::size_t from, std::size_t n) {
  std::vector<std::complex<double>> a(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n));
    a[i] = w * (from + i < x.size() ? x[from + i] : 0.0f);
  }
  for (std::size_t i = 1, j = 0; i < n; ++i) {  // bit reversal
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0);
      for (std::size_t k = 0; k < len / 2; ++k) {
        const auto u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
  std::vector<double> power(n / 2);
  for (std::size_t k = 0; k < power.size(); ++k) power[k] = std::norm(a[k]);
  return power;
}

// The frequency of the strongest bin, in Hz.
inline double DominantFrequency(const std::vector<float>& x, int rate, std::size_t from = 0, std::size_t n = 8192) {
  const auto p = PowerSpectrum(x, from, n);
  const auto best = std::max_element(p.begin() + 1, p.end()) - p.begin();
  return static_cast<double>(best) * rate / static_cast<double>(n);
}

// The power-weighted mean frequency, in Hz: where the spectrum's weight
// sits, which moves with the pitch of a rich sound even when its strongest
// harmonic changes.
inline double SpectralCentroid(const std::vector<float>& x, int rate, std::size_t from, std::size_t n) {
  const auto p = PowerSpectrum(x, from, n);
  double sum = 0.0, weighted = 0.0;
  for (std::size_t k = 1; k < p.size(); ++k) {
    sum += p[k];
    weighted += p[k] * static_cast<double>(k);
  }
  return sum > 0.0 ? weighted / sum * rate / static_cast<double>(n) : 0.0;
}

}  // namespace rc::measure
