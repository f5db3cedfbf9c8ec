#pragma once
// An accelerometer's reading as the game's acceleration. Sensors report
// m/s² pushing against gravity (a device at rest reads +9.8 towards the sky);
// the game reads the pull of gravity in g, x right, y up, z out of the screen.
#include "platform/math.h"

namespace rc {

inline constexpr float kStandardGravity = 9.80665f;

inline Vec3 AccelerationFromSensor(const float metres_per_s2[3]) {
  return Vec3(metres_per_s2[0], metres_per_s2[1], metres_per_s2[2]) / -kStandardGravity;
}

}  // namespace rc
