#pragma once
// An accelerometer's reading as the game's acceleration. Sensors report
// m/s² pushing against gravity (a device at rest reads +9.8 towards the sky)
// along the device's own axes, which are those of its screen held upright;
// the game reads the pull of gravity in g along the screen as it is shown:
// x right, y up, z out of the screen.
#include "platform/math.h"

namespace rc {

inline constexpr float kStandardGravity = 9.80665f;

// How the picture is turned on the device, from the device held upright.
enum class ScreenTurn {
  kUpright,
  kRightSideUp,  // landscape, the device's right edge at the top
  kLeftSideUp,   // landscape, the device's left edge at the top
  kUpsideDown,
};

inline Vec3 AccelerationFromSensor(const float metres_per_s2[3], ScreenTurn turn = ScreenTurn::kUpright) {
  const Vec3 d = Vec3(metres_per_s2[0], metres_per_s2[1], metres_per_s2[2]) / -kStandardGravity;
  switch (turn) {
    case ScreenTurn::kRightSideUp: return Vec3(-d.y, d.x, d.z);
    case ScreenTurn::kLeftSideUp: return Vec3(d.y, -d.x, d.z);
    case ScreenTurn::kUpsideDown: return Vec3(-d.x, -d.y, d.z);
    case ScreenTurn::kUpright: break;
  }
  return d;
}

}  // namespace rc
