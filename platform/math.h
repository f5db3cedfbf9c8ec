#pragma once
// Vector types and the small numeric helpers scripts share.
// Axes: x right, y up, z forward (left-handed). A positive yaw turns +z
// toward +x (clockwise seen from above). Euler angles are degrees, applied
// roll (z), then pitch (x), then yaw (y).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rc {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  // glm stores w, x, y, z; construct with Quat(w, x, y, z)

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

// Rotation from Euler degrees (pitch x, yaw y, roll z), applied z, x, y.
Quat EulerToQuat(const Vec3& degrees);
// EulerToQuat(0, degrees, 0): a turn about +y alone, with one sine and cosine.
inline Quat YawToQuat(float degrees) { return glm::angleAxis(degrees * kDegToRad, Vec3(0.0f, 1.0f, 0.0f)); }
// Euler degrees of a rotation, each in [0, 360).
Vec3 QuatToEuler(const Quat& q);
// Rotation whose +z looks along `forward` with +y as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
// a + (b - a) * clamp(t, 0, 1)
float Lerp(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
// Normalised linear interpolation of two rotations, t clamped to [0, 1].
Quat Lerp(const Quat& a, const Quat& b, float t);
// (b - a) wrapped into [-180, 180]
float DeltaAngle(float a, float b);

// Critically damped approach of `current` toward `target`; `velocity` is kept
// by the caller between calls. smooth_time is at least 0.0001.
float DampedApproach(float current, float target, float& velocity, float smooth_time, float dt);
// The same for angles in degrees, taking the short way round.
float DampedApproachAngle(float current, float target, float& velocity, float smooth_time, float dt);
Vec3 DampedApproach(const Vec3& current, const Vec3& target, Vec3& velocity, float smooth_time, float dt);

}  // namespace rc
