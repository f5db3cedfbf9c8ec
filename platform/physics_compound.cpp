// A body's shape and mass: the compound of its box and sphere parts placed
// relative to its centre of mass, the mass spread over them by volume, and
// the inertia about the centre of mass (off-diagonal terms dropped).
#include <algorithm>

#include "platform/physics_internal.h"

namespace rc {

using phys::ToBt;
using phys::ToVec;

void PhysicsWorld::Impl::ApplyMass(RigidBody::Impl* b) {
  RigidBody& s = *b->script;
  btRigidBody& rb = *b->body;
  const float mass = std::max(s.mass, 1e-4f);
  if (s.kinematic) {
    rb.setMassProps(0.0f, btVector3(0, 0, 0));
    rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    b->proxy.kind = phys::Kind::Kinematic;
  } else {
    rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setMassProps(mass, b->unit_inertia * mass);
    b->proxy.kind = phys::Kind::Dynamic;
  }
  rb.updateInertiaTensor();
  b->applied_mass = mass;
  b->applied_kinematic = s.kinematic ? 1 : 0;
  b->applied_gravity = -1;
}

void PhysicsWorld::Impl::RebuildCompound(RigidBody::Impl* b) {
  b->shape_dirty = false;
  const bool was_in = b->in_world;
  RemoveBodyFromWorld(b, false);  // Bullet keeps bounds and pair algorithms per shape

  Object& bo = b->script->object();
  const Vec3 bp = bo.position();
  const Quat bq = bo.rotation();
  const Quat inv = glm::inverse(bq);

  struct Placed {
    Vec3 position;
    Quat rotation;
    double volume;
  };
  std::vector<Placed> placed;
  placed.reserve(b->parts.size());
  double total_volume = 0.0;
  Vec3 weighted(0.0f);
  for (Collider::Impl* c : b->parts) {
    Object& co = c->script->object();
    const Quat cq = co.rotation();
    const Vec3 centre = co.position() + cq * ToVec(c->offset);
    Placed pl{inv * (centre - bp), glm::normalize(inv * cq), std::max(c->Volume(), 1e-9)};
    total_volume += pl.volume;
    weighted += pl.position * static_cast<float>(pl.volume);
    placed.push_back(pl);
  }
  if (!b->com_explicit) b->com = total_volume > 0.0 ? weighted / static_cast<float>(total_volume) : Vec3(0.0f);

  // Inertia per kilogram about the centre of mass, on the object's axes
  // (off-diagonal terms dropped).
  btVector3 inertia(0, 0, 0);
  std::unique_ptr<btCompoundShape> compound;
  if (!b->parts.empty()) {
    compound = std::make_unique<btCompoundShape>(b->parts.size() > 8, static_cast<int>(b->parts.size()));
    for (std::size_t i = 0; i < b->parts.size(); ++i) {
      Collider::Impl* c = b->parts[i];
      const Placed& pl = placed[i];
      const Vec3 d = pl.position - b->com;
      compound->addChildShape(phys::MakeTransform(d, pl.rotation), c->shape.get());
      c->child = static_cast<int>(i);
      const float share = static_cast<float>(pl.volume / total_volume);
      const btVector3 u = c->UnitInertia();
      const glm::mat3 r = glm::mat3_cast(pl.rotation);
      for (int axis = 0; axis < 3; ++axis) {
        // Row `axis` of R diag(u) R^T, its diagonal entry.
        float diag = 0.0f;
        for (int k = 0; k < 3; ++k) diag += r[k][axis] * r[k][axis] * u[k];
        const float parallel = glm::dot(d, d) - d[axis] * d[axis];
        inertia[axis] += share * (diag + parallel);
      }
    }
  } else {
    inertia = btVector3(0.1f, 0.1f, 0.1f);
  }
  for (int axis = 0; axis < 3; ++axis) inertia[axis] = std::max(inertia[axis], btScalar(1e-4f));
  b->unit_inertia = inertia;

  btRigidBody& rb = *b->body;
  // The centre of mass moved: keep the velocity of the material points.
  const btVector3 old_com = rb.getCenterOfMassPosition();
  rb.setCollisionShape(compound ? static_cast<btCollisionShape*>(compound.get()) : &b->empty);
  b->compound = std::move(compound);  // the old one goes now, nothing refers to it any more
  b->applied_com = b->com;
  const btTransform t = b->BodyTransform(bp, bq);
  if (!rb.isStaticOrKinematicObject()) {
    rb.setLinearVelocity(rb.getLinearVelocity() + rb.getAngularVelocity().cross(t.getOrigin() - old_com));
  }
  rb.setWorldTransform(t);
  rb.setInterpolationWorldTransform(t);
  b->teleport = false;
  b->applied_mass = -1.0f;  // new inertia
  if (was_in) {
    ApplyMass(b);
    AddBodyToWorld(b);
  }
}

}  // namespace rc
