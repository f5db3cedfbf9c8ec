// FrictionCurve::Evaluate: slip magnitude -> force factor.
//
//   0 .. extremum_slip          parabola  value = ye * t * (2 - t),  t = slip / xe
//                               (0 at 0 with slope 2 ye / xe, flat at the extremum)
//   extremum .. asymptote_slip  smoothstep from ye to ya (flat at both ends)
//   beyond asymptote_slip       ya
//
// The pieces join with equal value and slope, so the curve is smooth (C1).
// Degenerate data stays defined (never NaN): with an extremum slip <= 0 the
// rise is skipped, and with an asymptote slip at or before the extremum the
// value switches to the asymptote value just after the extremum.
#include <algorithm>
#include <cmath>

#include "platform/physics.h"

namespace rc {

float FrictionCurve::Evaluate(float slip) const {
  const float x = std::abs(slip);
  if (!(x > 0.0f)) return 0.0f;  // also NaN
  const float xe = extremum_slip;
  const float ye = extremum_value;
  if (x < xe) {
    const float t = x / xe;
    return ye * t * (2.0f - t);
  }
  const float xa = asymptote_slip;
  const float ya = asymptote_value;
  if (x >= xa) return ya;
  const float u = (x - xe) / (xa - xe);
  return ye + (ya - ye) * u * u * (3.0f - 2.0f * u);
}

}  // namespace rc
