// The sample-by-sample readers give what the buffered building blocks give,
// so a clip made without buffers is the same sound.
#include <gtest/gtest.h>

#include <cmath>

#include "content/sounds/synth.h"

namespace rc::synth {
namespace {

// Two generators given one seed feed a buffered sound and its sample-by-sample twin, whose outputs
// are then compared index by index. Comparing the next draw of each generator shows that both
// consumed equally many, so anything generated afterwards stays in step. The last test uses no
// noise and sums phase steps over a whole clip instead.
TEST(Synth, LoopCurveReadsTheSmoothLoopNoise) {
  for (const auto& [n, points] : {std::pair{1000, 7}, {44100, 24}, {37, 37}, {10, 2}}) {
    SCOPED_TRACE(testing::Message() << n << " samples, " << points << " points");
    Random a(42), b(42);
    const std::vector<float> buffered = SmoothLoopNoise(n, points, a);
    const LoopCurve curve(n, points, b);
    for (int i = 0; i < n; ++i) ASSERT_NEAR(curve(i), buffered[static_cast<std::size_t>(i)], 1e-5f) << i;
    EXPECT_EQ(a.Next(), b.Next());  // the same draws taken
  }
}

TEST(Synth, LoopNoiseReadsFilteredWhiteNoiseTwice) {
  for (int n : {100, 20000}) {
    SCOPED_TRACE(n);
    const Biquad f = Biquad::BandPass(700.0, 1.5, 22050);
    Random a(7), b(7);
    std::vector<float> buffered = WhiteNoise(n, a);
    FilterLoop(buffered, f);
    LoopNoise noise(n, f, b);
    EXPECT_EQ(a.Next(), b.Next());
    // The second pass must repeat the first, so Restart has to bring back the filter's state along
    // with the noise.
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 0; i < n; ++i) ASSERT_FLOAT_EQ(noise.Next(), buffered[static_cast<std::size_t>(i)]) << i;
      noise.Restart();
    }
  }
}

TEST(Synth, LoopPhaseHoldsWholeCycles) {
  const int n = 22050;
  const auto deviation = [](int i) { return static_cast<float>(0.05 * std::sin(i * 0.001)); };
  const LoopPhase step = MakeLoopPhase(123.4, n, 22050, deviation);
  double cycles = 0.0;
  // Each step gets the same deviation the phase was built with, as the sum is to close for that
  // curve.
  for (int i = 0; i < n; ++i) cycles += step(deviation(i));
  EXPECT_NEAR(cycles, std::round(cycles), 1e-6);
  EXPECT_NEAR(cycles, 123.0, 1.0);
}

}  // namespace
}  // namespace rc::synth
