// Rigid bodies: a Bullet rigid body whose frame is the centre of mass. The
// object's transform stays the object's origin: body = object * T(com), and
// the compound's children sit at (their place in the object) - com.
#include <algorithm>

#include "platform/log.h"
#include "platform/physics_internal.h"

namespace rc {

using phys::ToBt;
using phys::ToVec;

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
  if (impl_ && impl_->world != nullptr) impl_->world->Forget(impl_.get());
}

void RigidBody::OnCreate() {
  if (impl_) return;
  PhysicsWorld::Impl* w = phys::WorldOf(runtime());
  if (w == nullptr) {
    phys::ReportNoWorld(runtime(), *this);
    return;
  }
  impl_ = std::make_unique<Impl>();
  Impl& b = *impl_;
  b.script = this;
  b.world = w;
  const float m = std::max(mass, 1e-4f);
  btRigidBody::btRigidBodyConstructionInfo info(m, nullptr, &b.empty, b.unit_inertia * m);
  info.m_linearDamping = 0.0f;  // our drag rule is applied after each step
  info.m_angularDamping = 0.0f;
  info.m_friction = 0.6f;
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.body->setUserPointer(&b.proxy);
  b.proxy.kind = kinematic ? phys::Kind::Kinematic : phys::Kind::Dynamic;
  b.proxy.body = impl_.get();
  Vec3 p;
  Quat q;
  object().GetWorldPose(p, q);
  const btTransform t = b.BodyTransform(p, q);
  b.body->setWorldTransform(t);
  b.body->setInterpolationWorldTransform(t);
}

void RigidBody::OnEnable() {
  if (impl_ && impl_->world != nullptr) impl_->world->Add(impl_.get());
}

void RigidBody::OnDisable() {
  if (impl_ && impl_->world != nullptr) impl_->world->Remove(impl_.get());
}

Vec3 RigidBody::velocity() const { return impl_ ? ToVec(impl_->body->getLinearVelocity()) : Vec3(0.0f); }

void RigidBody::set_velocity(const Vec3& v) {
  if (!impl_) return;
  impl_->body->setLinearVelocity(ToBt(v));
  impl_->body->activate(true);
}

Vec3 RigidBody::angular_velocity() const { return impl_ ? ToVec(impl_->body->getAngularVelocity()) : Vec3(0.0f); }

void RigidBody::set_angular_velocity(const Vec3& w) {
  if (!impl_) return;
  impl_->body->setAngularVelocity(ToBt(w));
  impl_->body->activate(true);
}

Vec3 RigidBody::centre_of_mass() const {
  if (!impl_) return Vec3(0.0f);
  // The automatic centre follows the colliders: bring the shape up to date.
  if (!impl_->com_explicit && impl_->world != nullptr && impl_->wanted) impl_->world->Flush();
  return impl_->com;
}

void RigidBody::set_centre_of_mass(const Vec3& local) {
  if (!impl_) return;
  impl_->com_explicit = true;
  if (impl_->com != local || impl_->applied_com != local) {
    impl_->com = local;
    impl_->shape_dirty = true;  // children and body frame move at the next flush
  }
}

namespace {
// The body, with its mass up to date, when forces may act on it.
btRigidBody* Pushable(RigidBody& s, RigidBody::Impl* b) {
  if (b == nullptr || s.kinematic) return nullptr;
  if (b->applied_mass != std::max(s.mass, 1e-4f) && b->world != nullptr && b->wanted) b->world->Flush();
  if (b->body->isStaticOrKinematicObject()) return nullptr;
  b->body->activate(true);
  return b->body.get();
}
}  // namespace

void RigidBody::AddForce(const Vec3& v, VelocityChange mode) {
  btRigidBody* rb = Pushable(*this, impl_.get());
  if (rb == nullptr) return;
  switch (mode) {
    case VelocityChange::Force: rb->applyCentralForce(ToBt(v)); break;
    case VelocityChange::Impulse: rb->applyCentralImpulse(ToBt(v)); break;
    case VelocityChange::VelocityChange: rb->setLinearVelocity(rb->getLinearVelocity() + ToBt(v)); break;
  }
}

void RigidBody::AddForceAtPosition(const Vec3& force, const Vec3& world_point, VelocityChange mode) {
  btRigidBody* rb = Pushable(*this, impl_.get());
  if (rb == nullptr) return;
  const btVector3 rel = ToBt(world_point) - rb->getCenterOfMassPosition();
  switch (mode) {
    case VelocityChange::Force: rb->applyForce(ToBt(force), rel); break;
    case VelocityChange::Impulse: rb->applyImpulse(ToBt(force), rel); break;
    // The linear part changes by `force` whatever the mass; the spin as an
    // impulse of mass * force at that point would.
    case VelocityChange::VelocityChange: rb->applyImpulse(ToBt(force) / rb->getInvMass(), rel); break;
  }
}

void RigidBody::AddTorque(const Vec3& torque, VelocityChange mode) {
  btRigidBody* rb = Pushable(*this, impl_.get());
  if (rb == nullptr) return;
  switch (mode) {
    case VelocityChange::Force: rb->applyTorque(ToBt(torque)); break;
    case VelocityChange::Impulse: rb->applyTorqueImpulse(ToBt(torque)); break;
    case VelocityChange::VelocityChange: rb->setAngularVelocity(rb->getAngularVelocity() + ToBt(torque)); break;
  }
}

std::optional<Bounds> RigidBody::bounds() const {
  if (!impl_ || impl_->world == nullptr) return std::nullopt;
  impl_->world->Flush();
  if (!impl_->in_world || impl_->parts.empty()) return std::nullopt;
  btVector3 lo, hi;
  impl_->body->getCollisionShape()->getAabb(impl_->body->getWorldTransform(), lo, hi);
  return Bounds{ToVec(lo), ToVec(hi)};
}

Vec3 RigidBody::PointVelocity(const Vec3& world_point) const {
  if (!impl_) return Vec3(0.0f);
  const btRigidBody& rb = *impl_->body;
  return ToVec(rb.getVelocityInLocalPoint(ToBt(world_point) - rb.getCenterOfMassPosition()));
}

}  // namespace rc
