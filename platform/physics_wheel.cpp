// Our wheel: a ray for the suspension, a spring-damper for the load, a spin of
// its own, and tyre forces from the two friction curves.
//
// ============================================================== conventions
// Contact frame, at the ray's hit point on the ground:
//   n         ground normal (facing the wheel)
//   forward   the wheel's heading (the object's +z turned by steer_angle
//             about the object's up, positive to the right) projected on the
//             ground plane
//   sideways  n x forward: to the right of forward
// Contact velocities are those of the car's body at the hit point minus the
// ground's (a ground body's point velocity, 0 for static ground):
//   v_long = v . forward,  v_lat = v . sideways
// Wheel spin omega (rad/s), positive rolling forward; surface speed omega * R.
//
// ============================================================== slips
// Both slips are dimensionless ratios of contact velocities, with
//   V = max(|v_long|, 1 m/s)
// so that they stay finite near standstill.
//
//   forward_slip  = (omega * R - v_long) / V
//       0 rolling freely, > 0 the tyre drives (wheelspin when large),
//       < 0 it brakes; -1 is a locked wheel at speed, +1 a wheel whose surface
//       runs at twice the ground speed. A launch with wheelspin from rest
//       reads the surface speed in m/s (e.g. 5 for 5 m/s of wheelspin).
//   sideways_slip = v_lat / V
//       the tangent of the slip angle: 0 rolling straight, > 0 the tyre slides
//       toward `sideways` (right). 0.1 is about 6 degrees, 0.4 about 22,
//       1 is 45 degrees (sliding as fast sideways as forward).
//
// With the default curves (extremum 0.4, asymptote 0.8) the forward grip
// peaks at a 40 % slip and has fallen to its sliding value once the wheel
// spins at 1.8 times the ground speed or is locked (|slip| 0.8 .. 1);
// the sideways grip peaks at about 22 degrees of slip angle and slides
// beyond 39 degrees. Typical readings: straight driving |slips| < 0.05;
// hard cornering within grip 0.05 .. 0.2; a car that skids or drifts reads
// a sideways slip of 0.25 .. 1 and more on its sliding wheels; a locked
// wheel -1; wheelspin at a standing start several units. The slips reported
// in the ground contact are those after this step's tyre impulse (the ones
// the forces were taken from); below 0.5 m/s the low-speed model holds the
// tyre, and they read close to 0.
//
// ============================================================== forces
// Suspension (along the wheel's up axis, at the hit point, never pulling):
//   x       compression distance = travel - (hit distance - R)
//   load N  = spring * (x - target_position * travel)
//             + body mass * |g| / wheels on the body      (the preload)
//             + damper * dx/dt                            (rate from the body's point velocity)
//   so a car at rest sits at target_position of its travel. Beyond full
//   compression (the ray shorter than the radius) a hard stop joins in: it
//   cancels the approach speed of the body at the wheel and pushes out a
//   fifth of the overlap per step (at most 1 m/s), so kerbs and wall tops
//   never launch a car.
// Tyre (one friction budget):
//   Each curve gives a force factor; force = factor * stiffness * N.
//   Forward and sideways share the budget by the similarity method: with
//   sx = forward_slip / forward extremum slip, sy = sideways_slip / sideways
//   extremum slip and rho = |(sx, sy)|,
//     Fx = forward curve(rho * forward extremum slip) * stiffness * N * sx / rho
//     Fy = sideways curve(rho * sideways extremum slip) * stiffness * N * sy / rho
//   In pure slip that is each curve alone; a spinning or locked wheel
//   (large |sx|) keeps only a small part of its side grip, and the other way
//   round.
// Stability at a 0.02 s step: the slips the forces use are solved implicitly
// (backward Euler) together with the velocity change the force itself makes:
// the forward slip with the wheel's spin inertia (0.5 * mass * R^2) and the
// body's effective mass at the contact, the sideways slip with the body's.
// The rising part of the curve is a parabola, so the solve is a quadratic,
// in closed form. The solved force can never reverse a slip in one step, so
// neither the spin nor the body oscillates. The body's effective mass is
// shared among its grounded wheels (they act together in one step).
// Brake torque (plus a rolling resistance of 1.5 % of the load) either holds
// the wheel locked, when it can, or acts at its full torque on a spin that
// the tyre then solves. Motor torque is added to the spin first.
// Low speed (contact speed below 0.5 m/s, blended linearly to 0): the tyre
// becomes a stiction constraint: the tread slip velocity after the step is
// driven to zero, minus a pull-back of the tread's drift since it stuck
// (20 % of it per step), within the friction budget (the peak of each curve,
// elliptic). Gravity's share for the coming step is included, so a braked car
// on a slope stays where it is, and a parked car does not jitter.
// Stiffness 0 gives no force at all.
// The impulses are applied to the body (and, opposite, to a ground body) at
// the contact point before Bullet integrates the step.
//
// For tuning: a wheel spins up when its motor torque exceeds what the tyre
// can hold, load * forward peak value * stiffness * radius (about 1400 N m
// for a 1200 kg car on four wheels with a peak of 1.45 and a 0.32 m radius,
// less on a wheel that weight transfer unloads), and a spinning wheel, like a
// locked one, keeps little side grip. The spin is limited to 600 rad/s. A
// centre of mass below the tyres' contact points turns the weight transfer
// around (the inner wheels get loaded in a turn), which makes a car twitchy.
#include <algorithm>
#include <cmath>

#include "platform/physics_internal.h"

namespace rc {
namespace {

using phys::ToBt;
using phys::ToVec;

constexpr float kMinSpeed = 1.0f;            // m/s, floor of the slip denominators
constexpr float kStickSpeed = 0.5f;          // m/s, below it the low-speed model blends in
constexpr float kStickPullBack = 0.2f;       // share of the tread drift corrected per step
constexpr float kRollingResistance = 0.015f; // rolling resistance torque / (load * radius)
constexpr float kStopPushBack = 0.2f;        // share of a bottomed-out overlap undone per step
constexpr float kStopMaxSpeed = 1.0f;        // m/s, the fastest a bottomed-out wheel pushes back
constexpr float kMaxOmega = 600.0f;          // rad/s, spin limit
constexpr float kTwoPi = 6.283185307179586f;

btVector3 GroundVelocity(const btCollisionObject* ground, const btVector3& point) {
  const btRigidBody* rb = btRigidBody::upcast(ground);
  if (rb == nullptr) return btVector3(0, 0, 0);
  return rb->getVelocityInLocalPoint(point - rb->getCenterOfMassPosition());
}

btRigidBody* GroundBody(const btCollisionObject* ground) {
  auto* rb = const_cast<btRigidBody*>(btRigidBody::upcast(ground));
  return rb != nullptr && !rb->isStaticOrKinematicObject() ? rb : nullptr;
}

struct Solved {
  float u;  // the slip after the step (slip velocity over V), where the force is taken
  float j;  // impulse along the slip's direction that brings it there
};

// Backward Euler for one slip direction, with m the effective mass the slip
// velocity s0 answers to: find the impulse j with j = q * phi(u) and
// u = (s0 - j / m) / V, phi(t) = t/xe * (2 - t/xe) up to xe and 1 after it
// (the curve's rising parabola and its peak q / dt). Closed form.
Solved SolveSlip(float m, float s0, float V, float q, float xe) {
  const float A = m * s0;
  const float Bc = m * V;
  if (!(q > 0.0f) || !(m > 0.0f)) return {s0 / V, 0.0f};
  const float sign = A >= 0.0f ? 1.0f : -1.0f;
  const float a = std::abs(A);
  float u = (a - q) / Bc;  // saturated: the peak force all along
  if (u < xe) {
    const float c = Bc * xe;
    const float k = 2.0f * q + c;
    const float disc = std::max(k * k - 4.0f * q * a, 0.0f);
    u = xe * 2.0f * a / (k + std::sqrt(disc));
  }
  return {sign * u, sign * (a - Bc * u)};
}

}  // namespace

Wheel::Wheel() = default;

Wheel::~Wheel() {
  if (impl_ && impl_->world != nullptr) impl_->world->Forget(this);
}

void Wheel::OnCreate() {
  if (!impl_) impl_ = std::make_unique<Impl>();
  if (impl_->world != nullptr) return;
  impl_->world = phys::WorldOf(runtime());
  if (impl_->world == nullptr) {
    phys::ReportNoWorld(runtime(), *this);
    return;
  }
  impl_->world->Add(this);
  if (RigidBody* rb = phys::FindBody(object())) body_ = ScriptRef<RigidBody>(rb->object_ref(), rb);
}

bool Wheel::GetGroundContact(WheelContact& out) const {
  if (!contact_) return false;
  out = *contact_;
  return true;
}

void Wheel::GetWorldPose(Vec3& position, Quat& rotation) const {
  const Object& o = object();
  const Quat r = o.rotation();
  const float travel = std::max(suspension_distance, 0.0f);
  const float length = contact_ && last_length_ >= 0.0f ? last_length_ : travel;
  position = o.position() - (r * Vec3(0, 1, 0)) * length;
  rotation = r * glm::angleAxis(steer_angle * kDegToRad, Vec3(0, 1, 0)) *
             glm::angleAxis(spin_angle_ * kDegToRad, Vec3(1, 0, 0));
}

void Wheel::PrepareRay() {
  if (!impl_ || impl_->world == nullptr) return;
  Impl& s = *impl_;
  Vec3 position;
  Quat rot;
  object().GetWorldPose(position, rot);
  const float steer = steer_angle * kDegToRad;
  s.up = ToBt(rot * Vec3(0, 1, 0));
  s.heading = ToBt(rot * (steer == 0.0f ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(std::sin(steer), 0.0f, std::cos(steer))));
  s.reach = std::max(suspension_distance, 0.0f) + std::max(radius, 0.01f);
  s.from = ToBt(position);
  s.to = s.from - s.up * s.reach;
}

std::optional<RayHit> Wheel::CastDown(Vec3& centre, Quat& rotation, int layer_mask) {
  object().GetWorldPose(centre, rotation);
  if (!impl_ || impl_->world == nullptr) return std::nullopt;
  PhysicsWorld::Impl& world = *impl_->world;
  world.Flush();
  const Vec3 down = -(rotation * Vec3(0, 1, 0));
  const float reach = std::max(suspension_distance, 0.0f) + std::max(radius, 0.01f);
  // Left out like the suspension's: the ray starts inside the car's box or
  // beside it, and testing the car would cost a convex cast for nothing.
  const RigidBody::Impl* b = body_ ? body_->impl() : nullptr;
  phys::RayCallback cb(b != nullptr && b->in_world ? b->body.get() : nullptr, layer_mask);
  // The objects whose boxes meet the ray's, then the ray against each: the
  // same hits as the world's ray test, in the same order, at half the cost
  // of its walk down the broadphase tree along the ray.
  const btVector3 from = phys::ToBt(centre), to = phys::ToBt(centre + down * reach);
  btVector3 lo = from, hi = from;
  lo.setMin(to);
  hi.setMax(to);
  world.FindNear(lo, hi, impl_->near_cast);
  PhysicsWorld::Impl::CastRayAmong(impl_->near_cast, from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  return phys::HitOf(cb, centre, down, reach);
}

void Wheel::StepSuspension(float dt) {
  if (!impl_ || impl_->world == nullptr) return;
  Impl& s = *impl_;
  s.hit = false;
  s.load = 0.0f;
  s.ground = nullptr;
  RigidBody::Impl* b = body_ ? body_->impl() : nullptr;
  if (b != nullptr && !b->in_world) b = nullptr;

  const btVector3 up = s.up;
  const float travel = std::max(suspension_distance, 0.0f);
  const float R = std::max(radius, 0.01f);
  const float reach = s.reach;
  const btVector3 from = s.from;
  const btVector3 to = s.to;
  phys::RayCallback cb(b != nullptr ? b->body.get() : nullptr, ray_layer_mask);
  if (b != nullptr && b->has_rays) {
    PhysicsWorld::Impl::CastRayAmong(b->near_rays, from, to, cb);  // what lies around its car's rays
  } else {
    s.world->CastRay(from, to, cb);
  }
  if (!cb.hasHit()) {
    compression_ = 0.0f;
    last_length_ = travel;
    return;
  }
  const float h = cb.m_closestHitFraction * reach;
  const float length = std::clamp(h - R, 0.0f, travel);
  compression_ = travel > 0.0f ? 1.0f - length / travel : 1.0f;
  last_length_ = length;
  s.hit = true;
  s.point = from + (to - from) * cb.m_closestHitFraction;
  btVector3 n = cb.normal;
  if (n.length2() < 1e-12f) n = up;
  n.normalize();
  if (n.dot(up) < 0.0f) n = -n;
  s.normal = n;
  s.ground = cb.m_collisionObject;
  s.ground_v = GroundVelocity(s.ground, s.point);

  const float x = travel - (h - R);  // compression distance
  const float x_target = std::clamp(target_position, 0.0f, 1.0f) * travel;
  float load = spring * (x - x_target);
  if (b != nullptr && b->dynamic()) {
    btRigidBody& rb = *b->body;
    s.rel = s.point - rb.getCenterOfMassPosition();
    const float wheels = static_cast<float>(std::max(b->wheels, 1));
    const float mass = 1.0f / rb.getInvMass();
    load += mass * (b->step_gravity.length() / dt) / wheels;
    const btVector3 v = b->pre_v + b->pre_w.cross(s.rel) - s.ground_v;
    const float rate = -v.dot(up);  // compression speed
    float damping = damper * rate;
    const float cap = mass / wheels * std::abs(rate) / dt;
    damping = std::clamp(damping, -cap, cap);
    load = std::max(load + damping, 0.0f);
    if (x > travel) {
      // Bottomed out (the tyre would be in the ground): a hard stop that
      // takes the approach speed out and eases the wheel back, without the
      // bounce a stiff spring would give.
      const btVector3 rc = s.rel.cross(up);
      const float k = rb.getInvMass() + rc.dot(rb.getInvInertiaTensorWorld() * rc);
      const float m_up = k > 0.0f ? 1.0f / (k * wheels) : 0.0f;
      const float separating = -rate + (m_up > 0.0f ? load * dt / m_up : 0.0f);
      float stop = m_up * std::min(kStopPushBack * (x - travel) / dt, kStopMaxSpeed);
      if (separating < 0.0f) stop -= m_up * separating;
      load += stop / dt;
    }
    ++b->grounded;
    if (!rb.isActive()) rb.activate(true);
    if (load > 0.0f) {
      const btVector3 impulse = up * (load * dt);
      b->AddWheelImpulse(impulse, s.rel);
      if (btRigidBody* g = GroundBody(s.ground)) {
        g->activate(true);
        g->applyImpulse(-impulse, s.point - g->getCenterOfMassPosition());
      }
    }
  } else {
    load = std::max(load, 0.0f);
  }
  s.load = load;
}

void Wheel::StepTyre(float dt) {
  if (!impl_ || impl_->world == nullptr) return;
  Impl& s = *impl_;
  const float R = std::max(radius, 0.01f);
  const float inertia = std::max(0.5f * mass * R * R, 1e-3f);
  const float hold_torque_brake = std::max(brake_torque, 0.0f);
  float omega = s.omega;

  auto finish = [&](float w) {
    w = std::clamp(std::isfinite(w) ? w : 0.0f, -kMaxOmega, kMaxOmega);
    s.omega = w;
    rpm_ = w * 60.0f / kTwoPi;
    // Wrapped only when it leaves [0, 360): a remainder every step was a
    // library call per wheel and step.
    float a = spin_angle_ + w * dt * kRadToDeg;
    if (a >= 360.0f || a < 0.0f) a -= 360.0f * std::floor(a / 360.0f);
    spin_angle_ = a >= 0.0f && a < 360.0f ? a : 0.0f;
  };

  if (!s.hit) {
    // In the air: motor and brake on the spin alone.
    contact_.reset();
    s.stick_x = s.stick_y = 0.0f;
    omega += motor_torque * dt / inertia;
    const float brake = hold_torque_brake * dt / inertia;
    omega = std::abs(omega) <= brake ? 0.0f : omega - std::copysign(brake, omega);
    finish(omega);
    return;
  }

  // Contact frame.
  const btVector3 n = s.normal;
  btVector3 f = s.heading - n * s.heading.dot(n);
  if (f.length2() < 1e-8f) f = n.cross(btVector3(1, 0, 0)).cross(n);  // heading along the normal: any
  f.normalize();
  const btVector3 side = n.cross(f);

  RigidBody::Impl* b = body_ ? body_->impl() : nullptr;
  const bool pushes = b != nullptr && b->dynamic();
  btVector3 v_now(0, 0, 0), v_pred(0, 0, 0);
  if (pushes) {
    v_now = b->pre_v + b->pre_w.cross(s.rel) - s.ground_v;
    v_pred = v_now + b->step_gravity;  // what the step would make of it without the tyre
  } else if (b != nullptr && b->body) {
    const btRigidBody& rb = *b->body;
    v_now = v_pred = rb.getVelocityInLocalPoint(s.point - rb.getCenterOfMassPosition()) - s.ground_v;
  } else {
    v_now = v_pred = -s.ground_v;
  }
  const float a_long = v_now.dot(f), a_lat = v_now.dot(side);
  const float v_long = v_pred.dot(f), v_lat = v_pred.dot(side);
  const float V = std::max(std::abs(v_long), kMinSpeed);
  const float N = s.load;
  const float stiff_f = std::max(forward_friction.stiffness, 0.0f);
  const float stiff_s = std::max(sideways_friction.stiffness, 0.0f);
  const float xe_f = std::max(forward_friction.extremum_slip, 1e-3f);
  const float xe_s = std::max(sideways_friction.extremum_slip, 1e-3f);
  // Peak force of each direction (the envelope of its curve) times dt.
  const float q_f = stiff_f * N * std::max({forward_friction.extremum_value, forward_friction.asymptote_value, 0.0f}) * dt;
  const float q_s = stiff_s * N * std::max({sideways_friction.extremum_value, sideways_friction.asymptote_value, 0.0f}) * dt;

  // Low-speed weight and tread drift.
  const float contact_speed = std::sqrt(a_long * a_long + a_lat * a_lat);
  const float w_stick = std::clamp(1.0f - contact_speed / kStickSpeed, 0.0f, 1.0f);
  if (w_stick > 0.0f) {
    s.stick_x += (omega * R - a_long) * dt;
    s.stick_y += a_lat * dt;
  } else {
    s.stick_x = s.stick_y = 0.0f;
  }
  const float bias_x = w_stick * kStickPullBack * s.stick_x / dt;
  const float bias_y = w_stick * kStickPullBack * s.stick_y / dt;

  float jx = 0.0f, jy = 0.0f;  // tyre impulses on the body along f and -side
  float s_after = 0.0f, lat_after = v_lat;
  bool locked = false;

  if (!pushes) {
    // No body to push: the spin runs on motor and brake, the slips are read.
    omega += motor_torque * dt / inertia;
    const float brake = hold_torque_brake * dt / inertia;
    omega = std::abs(omega) <= brake ? 0.0f : omega - std::copysign(brake, omega);
    s_after = omega * R - v_long;
  } else {
    btRigidBody& rb = *b->body;
    const float share = static_cast<float>(std::max(b->grounded, 1));
    auto effective_mass = [&](const btVector3& d) {
      const btVector3 rc = s.rel.cross(d);
      const float k = rb.getInvMass() + rc.dot(rb.getInvInertiaTensorWorld() * rc);
      return k > 0.0f ? 1.0f / (k * share) : 0.0f;
    };
    const float m_body_f = effective_mass(f);
    const float m_body_s = effective_mass(side);

    // The friction ellipse at the curves' peaks, for the stiction constraint.
    auto clip = [&](float& x, float& y) {
      const float ex = q_f > 0.0f ? x / q_f : (x != 0.0f ? 1e9f : 0.0f);
      const float ey = q_s > 0.0f ? y / q_s : (y != 0.0f ? 1e9f : 0.0f);
      const float e = std::sqrt(ex * ex + ey * ey);
      if (e <= 1.0f) return 1.0f;
      x /= e;
      y /= e;
      return 1.0f / e;
    };
    // Combined tyre force (as an impulse) at the solved slips.
    auto combined = [&](float ux, float uy, float& out_x, float& out_y) {
      const float sx = ux / xe_f, sy = uy / xe_s;
      const float rho = std::sqrt(sx * sx + sy * sy);
      if (!(rho > 1e-7f)) {
        out_x = out_y = 0.0f;
        return;
      }
      out_x = forward_friction.Evaluate(rho * xe_f) * stiff_f * N * (sx / rho) * dt;
      out_y = sideways_friction.Evaluate(rho * xe_s) * stiff_s * N * (sy / rho) * dt;
    };

    const float spun = omega + motor_torque * dt / inertia;
    const float hold = hold_torque_brake + kRollingResistance * N * R;

    // Forward: can the brake keep the wheel still?
    float m_f = m_body_f;
    float s0 = -v_long;
    float spin = 0.0f;
    Solved fx{0.0f, 0.0f};
    // The tyre's impulse never exceeds its peak (q_f): a spin whose momentum
    // outweighs that and the whole brake cannot be held, whatever the slip.
    const bool cannot_hold = q_f > 0.0f && inertia * std::abs(spun) > (q_f * R + hold * dt) * 1.001f + 1e-6f;
    if (hold > 0.0f && !cannot_hold) {
      const Solved slip = SolveSlip(m_body_f, s0, V, q_f, xe_f);
      float stick = m_body_f * (s0 + bias_x);
      float dummy = 0.0f;
      clip(stick, dummy);
      const float j_locked = w_stick * stick + (1.0f - w_stick) * slip.j;
      const float needed = -inertia * spun + j_locked * R;  // brake impulse to keep omega at 0
      if (std::abs(needed) <= hold * dt) {
        locked = true;
        fx = slip;
      } else {
        spin = spun + std::copysign(hold * dt, needed) / inertia;
      }
    } else if (hold > 0.0f) {
      // needed = -inertia * spun + j * R with |j R| below the momentum: its sign is -spun's.
      spin = spun + std::copysign(hold * dt, -spun) / inertia;
    } else {
      spin = spun;
    }
    if (!locked) {
      m_f = 1.0f / (R * R / inertia + (m_body_f > 0.0f ? 1.0f / m_body_f : 1e9f));
      s0 = spin * R - v_long;
      fx = SolveSlip(m_f, s0, V, q_f, xe_f);
    }
    const Solved fy = SolveSlip(m_body_s, v_lat, V, q_s, xe_s);

    // Slip model, then the stiction constraint, blended by speed.
    float slip_x = 0.0f, slip_y = 0.0f;
    combined(fx.u, fy.u, slip_x, slip_y);
    float stick_x = m_f * (s0 + bias_x);
    float stick_y = m_body_s * (v_lat + bias_y);
    const float kept = clip(stick_x, stick_y);
    if (kept < 1.0f) {  // sliding: the anchor follows
      s.stick_x *= kept;
      s.stick_y *= kept;
    }
    jx = w_stick * stick_x + (1.0f - w_stick) * slip_x;
    jy = w_stick * stick_y + (1.0f - w_stick) * slip_y;

    const btVector3 impulse = f * jx - side * jy;
    if (impulse.length2() > 0.0f) {
      b->AddWheelImpulse(impulse, s.rel);
      if (btRigidBody* g = GroundBody(s.ground)) {
        g->activate(true);
        g->applyImpulse(-impulse, s.point - g->getCenterOfMassPosition());
      }
    }
    omega = locked ? 0.0f : spin - jx * R / inertia;
    s_after = s0 - (m_f > 0.0f ? jx / m_f : 0.0f);
    lat_after = v_lat - (m_body_s > 0.0f ? jy / m_body_s : 0.0f);
  }
  finish(omega);

  if (!contact_) contact_.emplace();
  WheelContact& c = *contact_;
  c.object = phys::PartObject(s.ground, -1);
  if (const Object* g = c.object.get()) {
    if (c.tag != g->tag()) c.tag = g->tag();  // copied only when the ground's tag is another
  } else {
    c.tag.clear();
  }
  c.point = ToVec(s.point);
  c.normal = ToVec(n);
  c.forward_dir = ToVec(f);
  c.sideways_dir = ToVec(side);
  c.force = N;
  c.forward_slip = s_after / V;
  c.sideways_slip = lat_after / V;
}

}  // namespace rc
