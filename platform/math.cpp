/*
 * Converts between Euler angles, directions and quaternions, and blends or damps values over time.
 * The functions keep no state of their own: the damping ones carry their speed from call to call
 * in the caller's velocity. The angle and vector forms of damping both reduce to the scalar
 * DampedApproach.
 */
#include "platform/math.h"

#include <algorithm>
#include <cmath>

namespace rc {

Quat EulerToQuat(const Vec3& d) {
  const Quat roll = glm::angleAxis(d.z * kDegToRad, Vec3(0, 0, 1));
  const Quat pitch = glm::angleAxis(d.x * kDegToRad, Vec3(1, 0, 0));
  const Quat yaw = glm::angleAxis(d.y * kDegToRad, Vec3(0, 1, 0));
  // The rightmost factor acts first, so this order must match the one QuatToEuler takes apart.
  return glm::normalize(yaw * pitch * roll);
}

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // A tiny negative angle such as -0.000001 rounds to exactly 360 after the addition above; this
  // brings it back to 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vec3 QuatToEuler(const Quat& qin) {
  // Inverse of yaw * pitch * roll: read pitch from the rotated forward axis.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qin));
  // Column j of m is the image of axis j.
  const float sin_pitch = std::clamp(-m[2][1], -1.0f, 1.0f);
  // Without the clamp, rounding could push the sine just past 1 and asin would return NaN.
  float pitch = std::asin(sin_pitch);
  float yaw, roll;
  // The limit is a pitch of about 89.2 degrees; beyond it, both atan2 arguments for yaw and roll
  // come close to zero.
  if (std::abs(sin_pitch) < 0.9999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the roll into the yaw.
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0.0f;
  }
  return Vec3(Wrap360(pitch * kRadToDeg), Wrap360(yaw * kRadToDeg), Wrap360(roll * kRadToDeg));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return Quat(1, 0, 0, 0);
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Looking along `up`: any right axis will do.
    r = glm::cross(std::abs(f.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0), f);
  }
  r = glm::normalize(r);
  // Already unit length, since f and r are perpendicular unit vectors. Forward +z with up +y gives
  // r = +x and u = +y, the identity.
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

Quat Lerp(const Quat& a, const Quat& bin, float t) {
  t = Clamp01(t);
  Quat b = bin;
  if (glm::dot(a, b) < 0.0f) b = -b;  // the short way round
  Quat r(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
  return glm::normalize(r);
}

float DeltaAngle(float a, float b) {
  // From 350 to 10 the difference is -340, which becomes 20.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

float DampedApproach(float current, float target, float& velocity, float smooth_time, float dt) {
  smooth_time = std::max(0.0001f, smooth_time);
  const float omega = 2.0f / smooth_time;
  const float x = omega * dt;
  // Approximates exp(-x) and stays between 0 and 1 for positive x, so a long frame cannot make the
  // motion blow up. From 0 toward 10 at rest, with smooth_time 1 and dt 0.5, x is 1, e about
  // 0.368, the result about 2.63 and the new velocity about 7.37.
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float c = current - target;
  const float t = (velocity + omega * c) * dt;
  velocity = (velocity - omega * t) * e;
  float result = target + (c + t) * e;
  // Never overshoot: passing the target stops there.
  const bool passed = (current < target && result > target) || (current > target && result < target);
  if (passed) {
    result = target;
    velocity = 0.0f;
  }
  return result;
}

float DampedApproachAngle(float current, float target, float& velocity, float smooth_time, float dt) {
  // The target is moved to the turn nearest current: from 350 toward 10 it aims at 370, so results
  // can leave [0, 360).
  return DampedApproach(current, current + DeltaAngle(current, target), velocity, smooth_time, dt);
}

Vec3 DampedApproach(const Vec3& current, const Vec3& target, Vec3& velocity, float smooth_time, float dt) {
  return Vec3(DampedApproach(current.x, target.x, velocity.x, smooth_time, dt),
              DampedApproach(current.y, target.y, velocity.y, smooth_time, dt),
              DampedApproach(current.z, target.z, velocity.z, smooth_time, dt));
}

}  // namespace rc
