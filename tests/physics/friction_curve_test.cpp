// FrictionCurve::Evaluate: the shape of the curve that maps a slip to a
// force factor (0 at 0, the extremum, the asymptote, flat after).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics.h"

namespace rc {
namespace {

FrictionCurve Curve(float xe, float ye, float xa, float ya) {
  FrictionCurve c;
  c.extremum_slip = xe;
  c.extremum_value = ye;
  c.asymptote_slip = xa;
  c.asymptote_value = ya;
  return c;
}

struct Row {
  FrictionCurve curve;
  const char* why;
};

const Row kRows[] = {
    {FrictionCurve{}, "the defaults: extremum 0.4 / 1.0, asymptote 0.8 / 0.5"},
    {Curve(0.25f, 1.45f, 0.8f, 1.0f), "the game's forward curve"},
    {Curve(0.2f, 1.3f, 0.6f, 0.9f), "the game's sideways curve"},
    {Curve(0.2f, 1.0f, 0.5f, 1.2f), "an asymptote above the extremum: rises again"},
};

TEST(FrictionCurve, PassesThroughItsPointsAndIsFlatAfter) {
  for (const Row& row : kRows) {
    const FrictionCurve& c = row.curve;
    EXPECT_EQ(c.Evaluate(0.0f), 0.0f) << row.why;
    EXPECT_NEAR(c.Evaluate(c.extremum_slip), c.extremum_value, 1e-5f) << row.why;
    EXPECT_NEAR(c.Evaluate(c.asymptote_slip), c.asymptote_value, 1e-5f) << row.why;
    for (float x : {1.0f, 2.0f, 10.0f, 1e6f}) {
      EXPECT_EQ(c.Evaluate(c.asymptote_slip + x), c.asymptote_value) << "flat after the asymptote: " << row.why;
    }
    // The magnitude of the slip counts, not its sign.
    for (float x : {0.05f, 0.3f, 0.7f, 3.0f}) EXPECT_EQ(c.Evaluate(-x), c.Evaluate(x)) << row.why;
    // The stiffness is not part of the factor.
    FrictionCurve soft = c;
    soft.stiffness = 0.2f;
    EXPECT_EQ(soft.Evaluate(0.3f), c.Evaluate(0.3f)) << row.why;
  }
}

TEST(FrictionCurve, IsContinuousAndSmooth) {
  for (const Row& row : kRows) {
    const FrictionCurve& c = row.curve;
    const float h = 1e-4f;
    float previous = c.Evaluate(0.0f);
    float steepest = 0.0f;
    for (float x = h; x < c.asymptote_slip * 1.5f; x += h) {
      const float y = c.Evaluate(x);
      steepest = std::max(steepest, std::abs(y - previous) / h);
      previous = y;
    }
    // The steepest slope is at 0: 2 * value / slip (a parabola to the extremum).
    EXPECT_NEAR(steepest, 2.0f * c.extremum_value / c.extremum_slip, 0.05f) << "no jumps: " << row.why;
    // Flat on both sides where the pieces meet (C1 joints: no kink), at the
    // extremum and the asymptote: the slope there is a hair of the steepest.
    for (float joint : {c.extremum_slip, c.asymptote_slip}) {
      const float left = (c.Evaluate(joint) - c.Evaluate(joint - 1e-3f)) / 1e-3f;
      const float right = (c.Evaluate(joint + 1e-3f) - c.Evaluate(joint)) / 1e-3f;
      EXPECT_LT(std::abs(left), 0.02f * steepest) << row.why;
      EXPECT_LT(std::abs(right), 0.02f * steepest) << row.why;
    }
  }
}

TEST(FrictionCurve, RisesToTheExtremumThenMovesMonotonicallyToTheAsymptote) {
  for (const Row& row : kRows) {
    const FrictionCurve& c = row.curve;
    float previous = 0.0f;
    for (float x = 0.01f; x <= c.extremum_slip; x += 0.01f) {
      const float y = c.Evaluate(x);
      EXPECT_GT(y, previous) << row.why;
      EXPECT_LE(y, c.extremum_value + 1e-6f) << row.why;
      previous = y;
    }
    const float direction = c.asymptote_value < c.extremum_value ? -1.0f : 1.0f;
    previous = c.Evaluate(c.extremum_slip);
    for (float x = c.extremum_slip + 0.01f; x <= c.asymptote_slip; x += 0.01f) {
      const float y = c.Evaluate(x);
      EXPECT_GE((y - previous) * direction, -1e-6f) << row.why;
      previous = y;
    }
  }
  // Half way up the parabola: three quarters of the extremum value.
  EXPECT_NEAR(FrictionCurve{}.Evaluate(0.2f), 0.75f, 1e-5f);
  // Half way between extremum and asymptote: the mean of the two values.
  EXPECT_NEAR(FrictionCurve{}.Evaluate(0.6f), 0.75f, 1e-5f);
}

TEST(FrictionCurve, DegenerateDataStaysFinite) {
  struct Bad {
    FrictionCurve curve;
    const char* why;
  };
  const Bad rows[] = {
      {Curve(0.0f, 1.0f, 0.5f, 0.5f), "no rise"},
      {Curve(0.5f, 1.0f, 0.3f, 0.6f), "asymptote before the extremum"},
      {Curve(0.4f, 1.0f, 0.4f, 0.6f), "asymptote at the extremum"},
  };
  for (const Bad& row : rows) {
    for (float x : {0.0f, 0.1f, 0.3f, 0.4f, 0.45f, 0.5f, 1.0f, 100.0f}) {
      EXPECT_TRUE(std::isfinite(row.curve.Evaluate(x))) << row.why << " at " << x;
    }
    EXPECT_EQ(row.curve.Evaluate(100.0f), row.curve.asymptote_value) << row.why;
  }
  EXPECT_EQ(FrictionCurve{}.Evaluate(std::nanf("")), 0.0f);
}

}  // namespace
}  // namespace rc
