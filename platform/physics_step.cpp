// One physics step (PhysicsWorld::PhysicsStep):
//   1. Flush (physics_membership.cpp): moves, changes and membership.
//   2. Colliders riding on bodies (triggers, mostly) are put where their
//      objects are.
//   3. Wheels: every wheel's ray is placed, the broadphase is asked once per
//      car for what lies around its rays, then every wheel's suspension (ray
//      and load), then every tyre; their impulses go to the bodies.
//   4. Bullet: exactly one step of dt (stepSimulation(dt, 0)).
//   5. Drag: velocity *= 1 / (1 + drag * dt), spin likewise with angular_drag.
//   6. Poses back to the objects (not taken for moves: they are the world's own).
//   7. Contacts: the pairs that began touching in this step give one trigger
//      or collision entry to each of the two objects, delivered after the
//      whole list is made. A pair stays "touching" while Bullet keeps contact
//      points for it (within its breaking distance), so a resting or sliding
//      contact reports once; it must separate before it reports again.
#include <algorithm>

#include "platform/physics_internal.h"
#include "platform/runtime.h"

namespace rc {
namespace {

// A pair begins touching when a contact point is closer than this (m).
constexpr btScalar kTouchDistance = 0.005f;

bool IsTrigger(phys::Kind k) { return k == phys::Kind::StaticTrigger || k == phys::Kind::MovingTrigger; }

}  // namespace

using phys::ToBt;
using phys::ToVec;

void PhysicsWorld::Impl::Step(float dt) {
  if (!(dt > 0.0f)) return;
  Flush();
  for (RigidBody::Impl* b : bodies) {
    if (b->wanted) RefreshBody(b);  // mass, kinematic, gravity, material
  }
  FollowBodies();

  for (RigidBody::Impl* b : bodies) {
    if (!b->in_world) continue;
    btRigidBody& rb = *b->body;
    b->pre_v = rb.getLinearVelocity();
    b->pre_w = rb.getAngularVelocity();
    b->step_gravity = b->dynamic() ? rb.getGravity() * dt : btVector3(0, 0, 0);
    b->wheels = 0;
    b->grounded = 0;
    b->wheel_impulse.setZero();
    b->wheel_torque.setZero();
  }
  // No script runs between here and the step, so which wheels take part
  // is asked once.
  live_wheels.clear();
  for (Wheel* w : wheels) {
    if (w->live()) {
      live_wheels.push_back(w);
    } else {
      w->contact_.reset();
    }
  }
  for (Wheel* w : live_wheels) {
    if (!w->body_) {
      if (RigidBody* rb = phys::FindBody(w->object())) w->body_ = ScriptRef<RigidBody>(rb->object_ref(), rb);
    }
    if (RigidBody* rb = w->body_.get(); rb != nullptr && rb->impl() != nullptr && rb->impl()->in_world) {
      ++rb->impl()->wheels;
    }
  }
  for (Wheel* w : live_wheels) w->PrepareRay();
  FindNearWheelRays();
  for (Wheel* w : live_wheels) w->StepSuspension(dt);
  for (Wheel* w : live_wheels) w->StepTyre(dt);
  for (RigidBody::Impl* b : bodies) {
    if (!b->dynamic() || (b->wheel_impulse.isZero() && b->wheel_torque.isZero())) continue;
    b->body->applyCentralImpulse(b->wheel_impulse);
    b->body->applyTorqueImpulse(b->wheel_torque);
  }

  world->stepSimulation(dt, 0, dt);
  WriteBack(dt);
  // What was written since the flush is the world's own write-back: no
  // script ran in between, so nothing in the list is a move to take in.
  if (runtime != nullptr) {
    runtime->TakeMovedObjects(moved);
    moved.clear();
  }
  CollectContacts();

  std::vector<Event> batch;
  batch.swap(events);
  for (const Event& e : batch) {
    Object* o = e.target.get();
    if (o == nullptr) continue;
    if (e.trigger) {
      o->runtime().DeliverTriggerEntry(e.target, e.trigger_entry);
    } else {
      o->runtime().DeliverCollisionEntry(e.target, e.collision_entry);
    }
  }
  batch.clear();
  if (events.empty()) events.swap(batch);  // keep the storage
}

// A script wrote the object of a body: the body goes there. A dynamic body
// keeps its velocity; a kinematic one gets its velocity from the move in the
// coming step (Bullet compares its pose with the last step's).
void PhysicsWorld::Impl::Teleport(RigidBody::Impl* b) {
  b->teleport = false;
  if (!b->in_world) return;
  Object& o = b->script->object();
  if (o.layer() != b->layer) {
    RemoveBodyFromWorld(b, true);
    AddBodyToWorld(b);
    return;
  }
  Vec3 p;
  Quat q;
  o.GetWorldPose(p, q);
  btRigidBody& rb = *b->body;
  const btTransform t = b->BodyTransform(p, q);
  rb.setWorldTransform(t);
  if (!rb.isKinematicObject()) {
    rb.setInterpolationWorldTransform(t);
    rb.activate(true);
  }
  world->updateSingleAabb(&rb);
}

// The four suspension rays of a car lie within a box a little larger than
// the car: one broadphase query for that box (Bullet's aabbTest) serves all
// of them, where four world ray tests would walk the broadphase four times.
void PhysicsWorld::Impl::FindNearWheelRays() {
  for (RigidBody::Impl* b : bodies) b->has_rays = false;
  for (Wheel* w : live_wheels) {
    RigidBody* rb = w->body_.get();
    RigidBody::Impl* b = rb != nullptr ? rb->impl() : nullptr;
    if (b == nullptr || !b->in_world || !w->impl_) continue;
    const Wheel::Impl& s = *w->impl_;
    if (!b->has_rays) {
      b->has_rays = true;
      b->ray_lo = b->ray_hi = s.from;
    }
    b->ray_lo.setMin(s.from);
    b->ray_lo.setMin(s.to);
    b->ray_hi.setMax(s.from);
    b->ray_hi.setMax(s.to);
  }
  for (RigidBody::Impl* b : bodies) {
    if (b->has_rays) FindNear(b->ray_lo, b->ray_hi, b->near_rays);
  }
}

void PhysicsWorld::Impl::FollowBodies() {
  for (Collider::Impl* c : followers) c->standalone->setWorldTransform(c->StandaloneTransform());
}

void PhysicsWorld::Impl::WriteBack(float dt) {
  for (RigidBody::Impl* b : bodies) {
    if (!b->dynamic()) continue;
    RigidBody& s = *b->script;
    btRigidBody& rb = *b->body;
    if (s.drag > 0.0f) rb.setLinearVelocity(rb.getLinearVelocity() * (1.0f / (1.0f + s.drag * dt)));
    if (s.angular_drag > 0.0f) rb.setAngularVelocity(rb.getAngularVelocity() * (1.0f / (1.0f + s.angular_drag * dt)));
    const btTransform& t = rb.getWorldTransform();
    const Quat q = phys::ToQuat(t.getRotation());
    Object& o = s.object();
    o.SetPositionAndRotation(ToVec(t.getOrigin()) - q * b->applied_com, q);
  }
}

btVector3 PhysicsWorld::Impl::PreVelocity(const btCollisionObject* o, const btVector3& point) const {
  const phys::Proxy* p = phys::ProxyOf(o);
  if (p == nullptr || p->collider != nullptr || p->body == nullptr) return btVector3(0, 0, 0);
  const RigidBody::Impl* b = p->body;
  const btRigidBody& rb = *b->body;
  if (rb.isKinematicObject()) return rb.getVelocityInLocalPoint(point - rb.getCenterOfMassPosition());
  return b->pre_v + b->pre_w.cross(point - rb.getCenterOfMassPosition());
}

void PhysicsWorld::Impl::MakeEvents(const btPersistentManifold& m, const btManifoldPoint& pt) {
  const btCollisionObject* a = m.getBody0();
  const btCollisionObject* b = m.getBody1();
  const phys::Proxy* pa = phys::ProxyOf(a);
  const phys::Proxy* pb = phys::ProxyOf(b);
  if (pa == nullptr || pb == nullptr) return;
  const ObjectRef ra = phys::ReceiverObject(a);
  const ObjectRef rb = phys::ReceiverObject(b);
  if (IsTrigger(pa->kind) || IsTrigger(pb->kind)) {
    Event ea;
    ea.target = ra;
    ea.trigger = true;
    ea.trigger_entry.other = phys::PartObject(b, pt.m_index1);
    Event eb;
    eb.target = rb;
    eb.trigger = true;
    eb.trigger_entry.other = phys::PartObject(a, pt.m_index0);
    events.push_back(ea);
    events.push_back(eb);
    return;
  }
  const btVector3 point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
  const btVector3 va = PreVelocity(a, point);
  const btVector3 vb = PreVelocity(b, point);
  Event ea;
  ea.target = ra;
  ea.collision_entry.other = rb;
  ea.collision_entry.relative_velocity = ToVec(va - vb);
  ea.collision_entry.point = ToVec(point);
  ea.collision_entry.normal = ToVec(pt.m_normalWorldOnB);
  Event eb;
  eb.target = rb;
  eb.collision_entry.other = ra;
  eb.collision_entry.relative_velocity = ToVec(vb - va);
  eb.collision_entry.point = ToVec(point);
  eb.collision_entry.normal = -ToVec(pt.m_normalWorldOnB);
  events.push_back(ea);
  events.push_back(eb);
}

void PhysicsWorld::Impl::CollectContacts() {
  now_touching.clear();
  began.clear();
  const int n = dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    const Pair key = a < b ? Pair{a, b} : Pair{b, a};
    if (std::binary_search(touching.begin(), touching.end(), key)) {
      now_touching.push_back(key);
      continue;
    }
    int deepest = 0;
    for (int k = 1; k < points; ++k) {
      if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = k;
    }
    const btManifoldPoint& pt = m->getContactPoint(deepest);
    if (pt.getDistance() > kTouchDistance) continue;  // near, not touching yet
    now_touching.push_back(key);
    // A compound meets a mesh through one manifold per child: one entry per pair.
    if (std::find(began.begin(), began.end(), key) != began.end()) continue;
    began.push_back(key);
    MakeEvents(*m, pt);
  }
  std::sort(now_touching.begin(), now_touching.end());
  now_touching.erase(std::unique(now_touching.begin(), now_touching.end()), now_touching.end());
  touching.swap(now_touching);
}

}  // namespace rc
