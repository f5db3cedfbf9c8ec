// The physics world: a Bullet discrete dynamics world with our bodies,
// colliders and wheels, stepped once per physics tick.
//
// One step (PhysicsWorld::PhysicsStep):
//   1. Flush: adopt scripts made before the world existed (first step only),
//      rebuild the shapes whose fields changed, move static colliders and
//      triggers whose objects moved (those at rest are checked a slice per
//      step), re-home colliders when bodies or colliders came or went (a
//      collider belongs to the nearest body on its object or above), apply
//      mass, kinematic and gravity settings.
//   2. Sync from the objects: a body whose object was moved by a script
//      teleports there (dynamic: velocity kept; kinematic: Bullet derives
//      its velocity from the move); layer changes take effect.
//   3. Wheels: every wheel's ray is placed and cast (through the ray index
//      of the static pieces, then the bodies), then every wheel's suspension
//      (ray and load), then every tyre.
//   4. Bullet: exactly one step of dt (stepSimulation(dt, 0)).
//   5. Drag: velocity *= 1 / (1 + drag * dt), spin likewise with angular_drag.
//   6. Poses back to the objects.
//   7. Contacts: the pairs that began touching in this step give one trigger
//      or collision entry to each of the two objects, delivered after the
//      whole list is made. A pair stays "touching" while Bullet keeps contact
//      points for it (within its breaking distance), so a resting or sliding
//      contact reports once; it must separate before it reports again.
#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/physics_internal.h"
#include "platform/runtime.h"

namespace rc {
namespace phys {
namespace {

// A pair begins touching when a contact point is closer than this (m).
constexpr btScalar kTouchDistance = 0.005f;

btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar MeanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

bool IsStatic(Kind k) { return k == Kind::StaticSolid || k == Kind::StaticTrigger; }
bool IsTrigger(Kind k) { return k == Kind::StaticTrigger || k == Kind::MovingTrigger; }

}  // namespace

bool KindsMeet(const Proxy& a, const Proxy& b) {
  if (a.body != nullptr && a.body == b.body) return false;  // a body and its own trigger
  const Kind ka = a.kind, kb = b.kind;
  if (IsStatic(ka) && IsStatic(kb)) return false;
  if (ka == Kind::Dynamic || kb == Kind::Dynamic) return true;
  if (ka == Kind::Kinematic && kb == Kind::Kinematic) return false;
  if ((ka == Kind::Kinematic && kb == Kind::StaticSolid) || (kb == Kind::Kinematic && ka == Kind::StaticSolid)) {
    return false;
  }
  return true;  // a trigger is involved
}

ObjectRef ReceiverObject(const btCollisionObject* o) {
  const Proxy* p = ProxyOf(o);
  if (p == nullptr) return {};
  if (p->collider != nullptr) return p->collider->script->object_ref();
  if (p->body != nullptr) return p->body->script->object_ref();
  return {};
}

ObjectRef PartObject(const btCollisionObject* o, int child) {
  const Proxy* p = ProxyOf(o);
  if (p != nullptr && p->collider == nullptr && p->body != nullptr && child >= 0 &&
      child < static_cast<int>(p->body->parts.size())) {
    return p->body->parts[static_cast<std::size_t>(child)]->script->object_ref();
  }
  return ReceiverObject(o);
}

btScalar RayCallback::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) {
  m_closestHitFraction = r.m_hitFraction;
  m_collisionObject = r.m_collisionObject;
  normal = normal_in_world ? r.m_hitNormalLocal
                           : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  part = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
  return r.m_hitFraction;
}

namespace {

// Exact ray tests against a box or a sphere in its own frame: the fraction
// of from..to where the ray enters (rays starting inside miss), and the
// outward normal there.
bool RayBox(const btVector3& from, const btVector3& to, const btVector3& half, btScalar& t, btVector3& normal) {
  const btVector3 d = to - from;
  btScalar t0 = 0.0f, t1 = 1.0f;
  int axis = -1;
  btScalar sign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (from[i] < -half[i] || from[i] > half[i]) return false;
      continue;
    }
    const btScalar inv = 1.0f / d[i];
    btScalar near_t = (-half[i] - from[i]) * inv;
    btScalar far_t = (half[i] - from[i]) * inv;
    btScalar s = -1.0f;
    if (near_t > far_t) {
      std::swap(near_t, far_t);
      s = 1.0f;
    }
    if (near_t > t0) {
      t0 = near_t;
      axis = i;
      sign = s;
    }
    t1 = std::min(t1, far_t);
    if (t0 > t1) return false;
  }
  if (axis < 0) return false;  // starts inside
  t = t0;
  normal = btVector3(0, 0, 0);
  normal[axis] = sign;
  return true;
}

bool RaySphere(const btVector3& from, const btVector3& to, btScalar r, btScalar& t, btVector3& normal) {
  const btVector3 d = to - from;
  const btScalar a = d.dot(d);
  const btScalar b = from.dot(d);
  const btScalar c = from.dot(from) - r * r;
  if (c < 0.0f || a < 1e-12f) return false;  // inside, or no ray
  const btScalar disc = b * b - a * c;
  if (disc < 0.0f) return false;
  t = (-b - std::sqrt(disc)) / a;
  if (t < 0.0f || t > 1.0f) return false;
  normal = (from + d * t).normalized();
  return true;
}

// Box or sphere `shape` at `where`; keeps the nearest hit in the callback.
bool RayConvex(const btVector3& from, const btVector3& to, const btCollisionShape* shape, const btTransform& where,
               btScalar& t, btVector3& normal) {
  const btVector3 f = where.invXform(from), e = where.invXform(to);
  bool hit = false;
  if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    hit = RayBox(f, e, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), t, normal);
  } else if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    hit = RaySphere(f, e, static_cast<const btSphereShape*>(shape)->getRadius(), t, normal);
  }
  if (hit) normal = where.getBasis() * normal;
  return hit;
}

}  // namespace

void RayObject(const btVector3& from, const btVector3& to, const btCollisionObject* o, RayCallback& cb) {
  const btCollisionShape* shape = o->getCollisionShape();
  const btTransform& where = o->getWorldTransform();
  btScalar t = 1.0f;
  btVector3 normal;
  const int type = shape->getShapeType();
  if (type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE) {
    if (RayConvex(from, to, shape, where, t, normal) && t < cb.m_closestHitFraction) {
      cb.m_closestHitFraction = t;
      cb.m_collisionObject = o;
      cb.normal = normal;
      cb.part = -1;
    }
    return;
  }
  if (type == COMPOUND_SHAPE_PROXYTYPE) {
    // The ray in the body's frame once, then in each child's.
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    const btVector3 body_from = where.invXform(from), body_to = where.invXform(to);
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      const btCollisionShape* child = compound->getChildShape(i);
      const int ct = child->getShapeType();
      if (ct != BOX_SHAPE_PROXYTYPE && ct != SPHERE_SHAPE_PROXYTYPE) continue;
      if (RayConvex(body_from, body_to, child, compound->getChildTransform(i), t, normal) &&
          t < cb.m_closestHitFraction) {
        cb.m_closestHitFraction = t;
        cb.m_collisionObject = o;
        cb.normal = where.getBasis() * normal;
        cb.part = i;
      }
    }
    return;
  }
  if (type == EMPTY_SHAPE_PROXYTYPE) return;
  btTransform from_t, to_t;
  from_t.setIdentity();
  to_t.setIdentity();
  from_t.setOrigin(from);
  to_t.setOrigin(to);
  btCollisionWorld::rayTestSingle(from_t, to_t, const_cast<btCollisionObject*>(o), const_cast<btCollisionShape*>(shape),
                                  where, cb);
}

void StepWorld::AddStatic(btCollisionObject* o, int group, int mask) {
  addCollisionObject(o, group, mask);
  // It went in last: take it off the list again. With no list index Bullet's
  // removal looks it up in the list, finds nothing and only drops its proxy.
  if (m_collisionObjects.size() > 0 && m_collisionObjects[m_collisionObjects.size() - 1] == o) {
    m_collisionObjects.pop_back();
    o->setWorldArrayIndex(-1);
  }
}

void StepWorld::updateAabbs() {
  // A body's broadphase box reaches three steps ahead along its velocity and
  // is moved only when the body's own box leaves it: Bullet's tree update and
  // pair search then run every few steps instead of every step, with pairs
  // for a little more room than the body needs (the narrowphase tests the
  // shapes themselves). Setting the same box again keeps the proxy among the
  // moving ones without touching the tree.
  constexpr btScalar kAheadSteps = 3.0f;
  const btVector3 pad(0.1f, 0.1f, 0.1f);
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  for (btCollisionObject* o : moving) {
    if (!o->isActive()) continue;
    btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    const btRigidBody* rb = btRigidBody::upcast(o);
    if (proxy == nullptr || rb == nullptr || rb->isStaticOrKinematicObject()) {
      updateSingleAabb(o);
      continue;
    }
    btVector3 lo, hi;
    const btCollisionShape* shape = o->getCollisionShape();
    shape->getAabb(o->getWorldTransform(), lo, hi);
    if (getDispatchInfo().m_useContinuous) {
      if (predicted) {
        btVector3 lo2, hi2;
        shape->getAabb(o->getInterpolationWorldTransform(), lo2, hi2);
        lo.setMin(lo2);
        hi.setMax(hi2);
      } else {
        // The step's sweep without integrating it: the move along the
        // velocity, and no point of the box turns further than the spin
        // times its farthest distance from the centre of mass.
        const btScalar reach = (rb->getCenterOfMassPosition() - (lo + hi) * 0.5f).length() + (hi - lo).length() * 0.5f;
        const btScalar turn = rb->getAngularVelocity().length() * step_dt * reach;
        const btVector3 spin(turn, turn, turn);
        const btVector3 move = rb->getLinearVelocity() * step_dt;
        lo.setMin(lo + move);
        hi.setMax(hi + move);
        lo -= spin;
        hi += spin;
      }
    }
    lo -= threshold;
    hi += threshold;
    if (!((hi - lo).length2() < btScalar(1e12))) {  // flung far away or not a number: Bullet's own handling
      updateSingleAabb(o);
      continue;
    }
    const btVector3 held_lo = proxy->m_aabbMin, held_hi = proxy->m_aabbMax;
    if (held_lo.x() <= lo.x() && held_lo.y() <= lo.y() && held_lo.z() <= lo.z() && hi.x() <= held_hi.x() &&
        hi.y() <= held_hi.y() && hi.z() <= held_hi.z()) {
      getBroadphase()->setAabb(proxy, held_lo, held_hi, getDispatcher());
      continue;
    }
    const btVector3 ahead = rb->getLinearVelocity() * (kAheadSteps * GameTime::kPhysicsStep);
    btVector3 a = lo - pad, b = hi + pad;
    a.setMin(lo + ahead - pad);
    b.setMax(hi + ahead + pad);
    getBroadphase()->setAabb(proxy, a, b, getDispatcher());
  }
}

void StepWorld::predictUnconstraintMotion(btScalar dt) {
  // Our bodies carry no Bullet damping (the drag rule is applied after each
  // step), and Bullet's damping would scale by pow(1, dt) twice per body.
  // The predicted pose serves the tunnelling sweep alone; without a body
  // that asks for one, updateAabbs bounds the step's motion itself.
  step_dt = dt;
  predicted = false;
  for (btCollisionObject* o : moving) {
    const btRigidBody* body = btRigidBody::upcast(o);
    if (body != nullptr && body->getCcdSquareMotionThreshold() != 0.0f) predicted = true;
  }
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isStaticOrKinematicObject()) continue;
    if (body->getLinearDamping() != 0.0f || body->getAngularDamping() != 0.0f) body->applyDamping(dt);
    if (predicted) body->predictIntegratedTransform(dt, body->getInterpolationWorldTransform());
  }
}

void StepWorld::saveKinematicState(btScalar dt) {
  for (btCollisionObject* o : moving) {
    btRigidBody* body = btRigidBody::upcast(o);
    if (body != nullptr && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) {
      body->saveKinematicState(dt);
    }
  }
}

void StepWorld::createPredictiveContacts(btScalar dt) {
  // Only a body with a motion threshold sweeps for tunnelling; without one
  // Bullet's pass would integrate every body once more to find nothing.
  for (btCollisionObject* o : moving) {
    const btRigidBody* body = btRigidBody::upcast(o);
    if (body != nullptr && body->getCcdSquareMotionThreshold() != 0.0f) {
      btDiscreteDynamicsWorld::createPredictiveContacts(dt);
      return;
    }
  }
  releasePredictiveContacts();
  for (btCollisionObject* o : moving) {
    if (btRigidBody* body = btRigidBody::upcast(o); body != nullptr && !body->isStaticObject()) body->setHitFraction(1.0f);
  }
}

PhysicsWorld::Impl* WorldOf(Runtime& rt) {
  PhysicsWorld* w = rt.GetSystem<PhysicsWorld>();
  return w != nullptr ? w->impl() : nullptr;
}

void ReportNoWorld(Runtime& rt, const Script& s) {
  static const Runtime* reported = nullptr;
  if (reported == &rt) return;
  reported = &rt;
  LogError("{} on '{}' has no physics world: add MakePhysicsWorld() to the runtime before building scenes "
           "(physics does nothing until one is added)",
           s.script_name(), s.object().name());
}

RigidBody* FindBody(Object& o) {
  for (Object* p = &o; p != nullptr; p = p->parent().get()) {
    for (const auto& s : p->scripts()) {
      if (auto* rb = dynamic_cast<RigidBody*>(s.get()); rb != nullptr && rb->impl() != nullptr && rb->impl()->wanted) {
        return rb;
      }
    }
  }
  return nullptr;
}

}  // namespace phys

using phys::ToBt;
using phys::ToVec;

// ---------------------------------------------------------------- set-up

bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
      (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) {
    return false;
  }
  const phys::Proxy* a = phys::ProxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
  const phys::Proxy* b = phys::ProxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
  return a == nullptr || b == nullptr || phys::KindsMeet(*a, *b);
}

PhysicsWorld::Impl::Impl(const Vec3& g) : gravity(ToBt(g)) {
  // Bullet's default pools hold 4096 contact manifolds and algorithms (4.4 MB)
  // for scenes of thousands of bodies; a race has six. Past the pools Bullet
  // allocates one by one, so a crowded scene still works.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 128;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  config = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  // Moving bounds are fattened along the velocity by StepWorld::updateAabbs,
  // not by a share of their size.
  broadphase->m_prediction = 0.0f;
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<phys::StepWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  world->setGravity(gravity);
  // Only moving objects get their bounds recomputed; static ones are updated
  // when they move (SyncFromObjects).
  world->setForceUpdateAllAabbs(false);
  world->getPairCache()->setOverlapFilterCallback(&filter);
  layer_masks.fill(0xffffffffu);
  gCalculateCombinedFrictionCallback = &phys::MeanFriction;
  gCalculateCombinedRestitutionCallback = &phys::MeanRestitution;
}

PhysicsWorld::Impl::~Impl() {
  // Scripts outliving the world (not the usual order) let go of it.
  for (RigidBody::Impl* b : bodies) {
    RemoveBodyFromWorld(b, false);
    b->world = nullptr;
    b->parts.clear();
  }
  for (Collider::Impl* c : colliders) {
    RemoveStandalone(c, false);
    c->world = nullptr;
    c->owner = nullptr;
  }
  for (Wheel* w : wheels) {
    if (w->impl_) w->impl_->world = nullptr;
  }
  world.reset();
}

PhysicsWorld::PhysicsWorld(Vec3 gravity) : impl_(std::make_unique<Impl>(gravity)) {}
PhysicsWorld::~PhysicsWorld() = default;
Vec3 PhysicsWorld::gravity() const { return ToVec(impl_->gravity); }
void PhysicsWorld::set_gravity(const Vec3& g) { impl_->SetGravity(ToBt(g)); }
int PhysicsWorld::body_count() const { return impl_->BodyCount(); }
int PhysicsWorld::collider_count() const { return impl_->ColliderCount(); }
void PhysicsWorld::PhysicsStep(float step) { impl_->Step(step); }
void PhysicsWorld::SceneUnloading() {}

std::unique_ptr<System> MakePhysicsWorld(Vec3 gravity) { return std::make_unique<PhysicsWorld>(gravity); }

void PhysicsWorld::Impl::SetGravity(const btVector3& g) {
  gravity = g;
  world->setGravity(g);
  for (RigidBody::Impl* b : bodies) b->applied_gravity = -1;  // re-applied at the next flush
}

int PhysicsWorld::Impl::BodyCount() const {
  return static_cast<int>(std::count_if(bodies.begin(), bodies.end(), [](const RigidBody::Impl* b) { return b->in_world; }));
}

int PhysicsWorld::Impl::ColliderCount() const {
  return static_cast<int>(std::count_if(colliders.begin(), colliders.end(), [](const Collider::Impl* c) {
    return c->in_world || (c->owner != nullptr && c->owner->in_world);
  }));
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Impl::Add(RigidBody::Impl* b) {
  if (std::find(bodies.begin(), bodies.end(), b) == bodies.end()) bodies.push_back(b);
  b->wanted = true;
  topology_dirty = true;
}

void PhysicsWorld::Impl::Remove(RigidBody::Impl* b) {
  b->wanted = false;
  RemoveBodyFromWorld(b, true);
  topology_dirty = true;
}

void PhysicsWorld::Impl::Forget(RigidBody::Impl* b) {
  Remove(b);
  for (Collider::Impl* c : b->parts) {
    c->owner = nullptr;
    c->child = -1;
  }
  b->parts.clear();
  bodies.erase(std::remove(bodies.begin(), bodies.end(), b), bodies.end());
}

void PhysicsWorld::Impl::Add(Collider::Impl* c) {
  if (std::find(colliders.begin(), colliders.end(), c) == colliders.end()) colliders.push_back(c);
  ++colliders_version;
  c->wanted = true;
  c->changed = true;
  Wake(c);
  topology_dirty = true;
}

void PhysicsWorld::Impl::Wake(Collider::Impl* c) {
  if (c->resting) {
    c->resting = false;
    resting_colliders.erase(std::find(resting_colliders.begin(), resting_colliders.end(), c));
  }
  if (std::find(awake_colliders.begin(), awake_colliders.end(), c) == awake_colliders.end()) {
    awake_colliders.push_back(c);
  }
}

void PhysicsWorld::Impl::Remove(Collider::Impl* c) {
  c->wanted = false;
  RemoveStandalone(c, true);
  if (c->owner != nullptr) c->owner->shape_dirty = true;  // its compound still points at the shape until rebuilt
  topology_dirty = true;
}

void PhysicsWorld::Impl::Forget(Collider::Impl* c) {
  Remove(c);
  if (c->owner != nullptr) {
    auto& parts = c->owner->parts;
    // The compound keeps using the shape until the next flush rebuilds it.
    parts.erase(std::remove(parts.begin(), parts.end(), c), parts.end());
    c->owner->shape_dirty = true;
    c->owner = nullptr;
  }
  if (c->shape) graveyard.push_back(std::move(c->shape));
  colliders.erase(std::remove(colliders.begin(), colliders.end(), c), colliders.end());
  ++colliders_version;
  awake_colliders.erase(std::remove(awake_colliders.begin(), awake_colliders.end(), c), awake_colliders.end());
  resting_colliders.erase(std::remove(resting_colliders.begin(), resting_colliders.end(), c), resting_colliders.end());
  c->resting = false;
}

void PhysicsWorld::Impl::Add(Wheel* w) {
  if (std::find(wheels.begin(), wheels.end(), w) == wheels.end()) wheels.push_back(w);
}

void PhysicsWorld::Impl::Forget(Wheel* w) { wheels.erase(std::remove(wheels.begin(), wheels.end(), w), wheels.end()); }

// Scripts created before the world was added: their creation hooks found no
// world. Give them what they would have had.
void PhysicsWorld::Impl::Adopt() {
  adopted = true;
  if (!Runtime::HasCurrent()) return;
  for (ObjectRef ref : Runtime::Current().AllObjects()) {
    Object* o = ref.get();
    if (o == nullptr) continue;
    for (const auto& sp : o->scripts()) {
      Script* s = sp.get();
      if (!s->live()) continue;
      if (auto* rb = dynamic_cast<RigidBody*>(s)) {
        if (rb->impl() == nullptr) {
          rb->OnCreate();
          rb->OnEnable();
        }
      } else if (auto* c = dynamic_cast<Collider*>(s)) {
        if (c->impl() == nullptr) {
          c->OnCreate();
          c->OnEnable();
        }
      } else if (auto* w = dynamic_cast<Wheel*>(s)) {
        if (!w->impl_ || w->impl_->world == nullptr) w->OnCreate();
      }
    }
  }
}

// ---------------------------------------------------------------- Bullet membership

void PhysicsWorld::Impl::AddBodyToWorld(RigidBody::Impl* b) {
  if (b->in_world || !b->body) return;
  Object& o = b->script->object();
  const Vec3 p = o.position();
  const Quat q = o.rotation();
  const btTransform t = b->BodyTransform(p, q);
  b->body->setWorldTransform(t);
  b->body->setInterpolationWorldTransform(t);
  b->pose_position = p;
  b->pose_rotation = q;
  b->layer = o.layer();
  world->addRigidBody(b->body.get(), Group(b->layer), Mask(b->layer));
  bodies_in_world.push_back(b->body.get());
  ++ray_epoch;
  b->in_world = true;
  b->body->setGravity(b->script->use_gravity && !b->script->kinematic ? gravity : btVector3(0, 0, 0));
  b->applied_gravity = b->script->use_gravity ? 1 : 0;
  b->body->forceActivationState(b->script->kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  b->body->activate(true);
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(RigidBody::Impl* b, bool forget_pairs) {
  if (!b->in_world) return;
  world->removeRigidBody(b->body.get());
  bodies_in_world.erase(std::find(bodies_in_world.begin(), bodies_in_world.end(), b->body.get()));
  b->in_world = false;
  ++ray_epoch;
  if (forget_pairs) ForgetPairs(b->body.get());
}

void PhysicsWorld::Impl::AddStandalone(Collider::Impl* c) {
  if (c->in_world || !c->shape) return;
  if (!c->standalone) c->standalone = std::make_unique<btCollisionObject>();
  btCollisionObject& co = *c->standalone;
  co.setCollisionShape(c->shape.get());
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c->script->is_trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  co.setCollisionFlags(flags);
  co.setUserPointer(&c->proxy);
  co.setFriction(c->script->friction);
  co.setRestitution(c->script->bounciness);
  c->friction = c->script->friction;
  c->bounciness = c->script->bounciness;
  Object& o = c->script->object();
  c->pose_position = o.position();
  c->pose_rotation = o.rotation();
  co.setWorldTransform(phys::MakeTransform(c->pose_position + c->pose_rotation * ToVec(c->offset), c->pose_rotation));
  c->layer = o.layer();
  if (c->proxy.kind == phys::Kind::MovingTrigger) {
    world->addCollisionObject(&co, Group(c->layer), Mask(c->layer));
  } else {
    world->AddStatic(&co, Group(c->layer), Mask(c->layer));
  }
  // Static pieces sleep, so Bullet leaves their bounds alone (they are
  // updated here when they move); a trigger riding on a body is checked every step.
  co.forceActivationState(c->proxy.kind == phys::Kind::MovingTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  c->in_world = true;
  if (c->proxy.kind == phys::Kind::MovingTrigger) moving_triggers.push_back(c);
  ray_index.Added(c);
  ++ray_epoch;
}

void PhysicsWorld::Impl::RemoveStandalone(Collider::Impl* c, bool forget_pairs) {
  if (!c->in_world) return;
  world->removeCollisionObject(c->standalone.get());
  c->in_world = false;
  moving_triggers.erase(std::remove(moving_triggers.begin(), moving_triggers.end(), c), moving_triggers.end());
  ray_index.Removed(c);
  ++ray_epoch;
  if (forget_pairs) ForgetPairs(c->standalone.get());
}

void PhysicsWorld::Impl::ForgetPairs(const btCollisionObject* o) {
  touching.erase(std::remove_if(touching.begin(), touching.end(), [o](const Pair& p) { return p.a == o || p.b == o; }),
                 touching.end());
}

// Layer masks changed: every object goes out and in again with its new filter.
void PhysicsWorld::Impl::RefilterAll() {
  filters_dirty = false;
  for (RigidBody::Impl* b : bodies) {
    if (!b->in_world) continue;
    RemoveBodyFromWorld(b, true);
    AddBodyToWorld(b);
  }
  for (Collider::Impl* c : colliders) {
    if (!c->in_world) continue;
    RemoveStandalone(c, true);
    AddStandalone(c);
  }
}

void PhysicsWorld::Impl::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    LogError("SetLayersCollide: layers {} and {} must be 0..31", a, b);
    return;
  }
  const std::uint32_t before_a = layer_masks[a], before_b = layer_masks[b];
  if (collide) {
    layer_masks[a] |= 1u << b;
    layer_masks[b] |= 1u << a;
  } else {
    layer_masks[a] &= ~(1u << b);
    layer_masks[b] &= ~(1u << a);
  }
  if (layer_masks[a] != before_a || layer_masks[b] != before_b) filters_dirty = true;
}

// ---------------------------------------------------------------- flush

void PhysicsWorld::Impl::Flush(bool poll_resting) {
  if (!adopted) Adopt();
  // Colliders: body parts, triggers riding on bodies, and new, changed or
  // lately moved ones at every flush; the other static ones (walls, track
  // pieces, checkpoints) rest and are checked a slice at a time, so a
  // track's hundreds of static pieces cost little. A static collider moved
  // by a script therefore follows within a few steps, then at every step
  // while it keeps moving.
  auto restful = [](const Collider::Impl* c) {
    return c->wanted && c->owner == nullptr && c->proxy.kind != phys::Kind::MovingTrigger && !c->changed &&
           c->hot == 0 && (c->shape || c->broken);
  };
  for (std::size_t i = 0; i < awake_colliders.size();) {
    Collider::Impl* c = awake_colliders[i];
    // Between steps a body stays where the last step left it (its object's
    // moves count at the next step), and so do the parts riding on it.
    if (!poll_resting && c->owner != nullptr && !c->changed) {
      ++i;
      continue;
    }
    if (c->wanted) RefreshCollider(c);
    if (!c->wanted || restful(c)) {
      awake_colliders[i] = awake_colliders.back();
      awake_colliders.pop_back();
      if (c->wanted) {
        c->resting = true;
        resting_colliders.push_back(c);
      }
      continue;
    }
    ++i;
  }
  constexpr std::size_t kRestingSlice = 8;
  const std::size_t n = resting_colliders.size();
  if (n > 0 && poll_resting) {
    const std::size_t count = std::min(kRestingSlice, n);
    std::size_t k = resting_cursor % n;
    for (std::size_t j = 0; j < count; ++j, k = k + 1 == n ? 0 : k + 1) {
      Collider::Impl* c = resting_colliders[k];
      if (c->wanted) RefreshCollider(c);
    }
    resting_cursor = k;
    // Those of the slice that woke up (changed, moved, gone) leave the list.
    woken.clear();
    for (std::size_t j = 0, m = resting_cursor; j < count; ++j) {
      m = m == 0 ? n - 1 : m - 1;
      if (!restful(resting_colliders[m])) woken.push_back(resting_colliders[m]);
    }
    for (Collider::Impl* c : woken) {
      c->resting = false;
      resting_colliders.erase(std::find(resting_colliders.begin(), resting_colliders.end(), c));
      if (c->wanted) awake_colliders.push_back(c);
    }
  }
  if (topology_dirty) RebuildTopology();
  for (RigidBody::Impl* b : bodies) {
    if (b->wanted) RefreshBody(b);
  }
  if (filters_dirty) RefilterAll();
  graveyard.clear();
}

void PhysicsWorld::Impl::RefreshCollider(Collider::Impl* c) {
  constexpr int kHotChecks = 50;
  Collider& s = *c->script;
  Object& o = s.object();
  const bool moved = c->ChainChanged(c->owner != nullptr ? &c->owner->script->object() : nullptr);
  const Collider::Impl::Params p = c->Read(moved || c->changed);
  if (c->changed || !(p == c->built)) {
    c->changed = false;
    c->built = p;
    c->hot = kHotChecks;
    if (c->shape) graveyard.push_back(std::move(c->shape));
    const bool was_in = c->in_world;
    RemoveStandalone(c, false);
    c->Build();
    if (was_in && c->shape) AddStandalone(c);
    if (c->owner != nullptr) c->owner->shape_dirty = true;
    topology_dirty = true;  // the kind or the owner may change with the fields
  } else if (moved) {
    c->hot = kHotChecks;
    if (c->owner != nullptr) {
      c->owner->shape_dirty = true;  // a part on a child object moved relative to its body
    } else if (c->in_world) {
      c->pose_position = o.position();
      c->pose_rotation = o.rotation();
      c->standalone->setWorldTransform(
          phys::MakeTransform(c->pose_position + c->pose_rotation * ToVec(c->offset), c->pose_rotation));
      world->updateSingleAabb(c->standalone.get());
      ray_index.Moved(c);
      ++ray_epoch;
    }
  } else if (c->hot > 0) {
    --c->hot;
  }
  if (c->in_world && o.layer() != c->layer) {
    RemoveStandalone(c, true);
    AddStandalone(c);
  }
  if (s.friction != c->friction || s.bounciness != c->bounciness) {
    c->friction = s.friction;
    c->bounciness = s.bounciness;
    if (c->standalone) {
      c->standalone->setFriction(s.friction);
      c->standalone->setRestitution(s.bounciness);
    }
  }
}

void PhysicsWorld::Impl::RebuildTopology() {
  topology_dirty = false;
  std::vector<std::vector<Collider::Impl*>> parts(bodies.size());
  auto index_of = [this](RigidBody::Impl* b) {
    return static_cast<std::size_t>(std::find(bodies.begin(), bodies.end(), b) - bodies.begin());
  };
  // Each collider's body: the nearest object up its chain that carries a
  // wanted body. With one such body per object (as always) the chain is
  // matched against their objects, not searched script by script.
  std::vector<std::pair<const Object*, RigidBody::Impl*>> carriers;
  bool one_each = true;
  for (RigidBody::Impl* b : bodies) {
    if (!b->wanted) continue;
    const Object* o = &b->script->object();
    for (const auto& [other, _] : carriers) one_each = one_each && other != o;
    carriers.emplace_back(o, b);
  }
  auto body_of = [&](Object& o) -> RigidBody::Impl* {
    if (!one_each) {
      RigidBody* rb = phys::FindBody(o);
      return rb != nullptr ? rb->impl() : nullptr;
    }
    for (const Object* p = &o; p != nullptr; p = p->parent().get()) {
      for (const auto& [carrier, b] : carriers) {
        if (carrier == p) return b;
      }
    }
    return nullptr;
  };
  for (Collider::Impl* c : colliders) {
    if (!c->wanted || !c->shape) {
      RemoveStandalone(c, true);
      if (c->owner != nullptr) c->owner->shape_dirty = true;
      c->owner = nullptr;
      continue;
    }
    Collider& s = *c->script;
    RigidBody::Impl* body = body_of(s.object());
    if (body != nullptr && c->solid_part() && !s.is_trigger) {
      RemoveStandalone(c, true);
      if (c->owner != body) {
        c->chain.clear();  // measured from another object now
        Wake(c);
      }
      c->owner = body;
      parts[index_of(body)].push_back(c);
      continue;
    }
    if (c->owner != nullptr) {
      c->owner->shape_dirty = true;
      c->chain.clear();
    }
    c->owner = nullptr;
    c->child = -1;
    if (body != nullptr && !c->solid_part() && !s.is_trigger && !c->warned_static) {
      c->warned_static = true;
      LogWarning("{} on '{}' is static: a body cannot carry it, so it stays where its object is", s.script_name(),
                 s.object().name());
    }
    phys::Kind kind = s.is_trigger ? (body != nullptr ? phys::Kind::MovingTrigger : phys::Kind::StaticTrigger)
                                   : phys::Kind::StaticSolid;
    if (c->in_world && (c->proxy.kind != kind || c->proxy.body != body)) RemoveStandalone(c, true);
    if (c->proxy.kind != kind) Wake(c);
    c->proxy.kind = kind;
    c->proxy.body = body;
    c->proxy.collider = c;
    AddStandalone(c);
  }
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    RigidBody::Impl* b = bodies[i];
    if (parts[i] != b->parts) {
      b->parts = std::move(parts[i]);
      b->shape_dirty = true;
    }
  }
}

void PhysicsWorld::Impl::RefreshBody(RigidBody::Impl* b) {
  RigidBody& s = *b->script;
  if (b->shape_dirty) RebuildCompound(b);
  const float mass = std::max(s.mass, 1e-4f);
  const int kinematic = s.kinematic ? 1 : 0;
  if (kinematic != b->applied_kinematic) {
    RemoveBodyFromWorld(b, false);
    ApplyMass(b);
  } else if (mass != b->applied_mass) {
    ApplyMass(b);
  }
  if (!b->in_world) AddBodyToWorld(b);
  const int grav = s.use_gravity ? 1 : 0;
  if (grav != b->applied_gravity) {
    b->applied_gravity = grav;
    b->body->setGravity(grav != 0 && !s.kinematic ? gravity : btVector3(0, 0, 0));
    b->body->activate(true);
  }
  // Material: the mean over the parts.
  if (!b->parts.empty()) {
    float f = 0.0f, r = 0.0f;
    for (const Collider::Impl* c : b->parts) {
      f += c->script->friction;
      r += c->script->bounciness;
    }
    const float n = static_cast<float>(b->parts.size());
    b->body->setFriction(f / n);
    b->body->setRestitution(r / n);
  }
}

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
  b->pose_position = bp;
  b->pose_rotation = bq;
  b->applied_mass = -1.0f;  // new inertia
  if (was_in) {
    ApplyMass(b);
    AddBodyToWorld(b);
  }
}

// ---------------------------------------------------------------- step

void PhysicsWorld::Impl::SyncFromObjects() {
  for (RigidBody::Impl* b : bodies) {
    if (!b->in_world) continue;
    Object& o = b->script->object();
    if (o.layer() != b->layer) {
      RemoveBodyFromWorld(b, true);
      AddBodyToWorld(b);
      continue;
    }
    const Vec3 p = o.position();
    const Quat q = o.rotation();
    if (p == b->pose_position && q == b->pose_rotation) continue;
    btRigidBody& rb = *b->body;
    const btTransform t = b->BodyTransform(p, q);
    rb.setWorldTransform(t);
    if (!rb.isKinematicObject()) {
      rb.setInterpolationWorldTransform(t);
      rb.activate(true);
    }
    world->updateSingleAabb(&rb);
    b->pose_position = p;
    b->pose_rotation = q;
    ++ray_epoch;
  }
}

void PhysicsWorld::Impl::FlushForQuery() {
  const std::uint64_t frame = Runtime::HasCurrent() ? Runtime::Current().time().frame : 0;
  if (frame == query_flush_frame && steps_done == query_flush_step) return;
  Flush(false);  // the resting pieces are polled by the steps
  query_flush_frame = frame;
  query_flush_step = steps_done;
}

void PhysicsWorld::Impl::Step(float dt) {
  if (!(dt > 0.0f)) return;
  ++steps_done;
  Flush();
  SyncFromObjects();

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
  for (Wheel* w : live_wheels) w->StepSuspension(dt);
  for (Wheel* w : live_wheels) w->StepTyre(dt);
  for (RigidBody::Impl* b : bodies) {
    if (!b->dynamic() || (b->wheel_impulse.isZero() && b->wheel_torque.isZero())) continue;
    b->body->applyCentralImpulse(b->wheel_impulse);
    b->body->applyTorqueImpulse(b->wheel_torque);
  }

  world->moving.clear();
  for (RigidBody::Impl* b : bodies) {
    if (b->in_world) world->moving.push_back(b->body.get());
  }
  for (Collider::Impl* c : moving_triggers) world->moving.push_back(c->standalone.get());
  std::sort(world->moving.begin(), world->moving.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
    return a->getWorldArrayIndex() < b->getWorldArrayIndex();
  });
  world->stepSimulation(dt, 0, dt);
  ++ray_epoch;
  WriteBack(dt);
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
    b->pose_position = o.position();
    b->pose_rotation = o.rotation();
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
  if (phys::IsTrigger(pa->kind) || phys::IsTrigger(pb->kind)) {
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
    if (pt.getDistance() > phys::kTouchDistance) continue;  // near, not touching yet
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

// ---------------------------------------------------------------- queries

void PhysicsWorld::Impl::CastRay(const btVector3& from, const btVector3& to, phys::RayCallback& cb) {
  if ((to - from).length2() < 1e-12f) return;
  ray_index.Cast(from, to, cb);
  // Only what starts before the nearest hit so far can be nearer.
  const btVector3 end = from + (to - from) * cb.m_closestHitFraction;
  btVector3 lo = from, hi = from;
  lo.setMin(end);
  hi.setMax(end);
  for (const btRigidBody* b : bodies_in_world) {
    if (b == cb.ignore) continue;  // a wheel's own car, always under its ray
    const btBroadphaseProxy* proxy = b->getBroadphaseHandle();
    if (proxy == nullptr || !TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax) || !cb.Wants(proxy)) {
      continue;
    }
    phys::RayObject(from, to, b, cb);
  }
}

std::optional<RayHit> PhysicsWorld::Impl::Ray(const Vec3& origin, const Vec3& direction, float length, int mask) {
  const float len = glm::length(direction);
  if (!(len > 1e-9f) || !(length > 0.0f)) return std::nullopt;
  FlushForQuery();
  const Vec3 dir = direction / len;
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * length);
  phys::RayCallback cb(nullptr, mask);
  CastRay(from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  return phys::HitOf(cb, origin, dir, length);
}

RayHit phys::HitOf(const RayCallback& cb, const Vec3& origin, const Vec3& dir, float length) {
  RayHit hit;
  hit.object = PartObject(cb.m_collisionObject, cb.part);
  hit.distance = cb.m_closestHitFraction * length;
  hit.point = origin + dir * hit.distance;
  btVector3 normal = cb.normal;
  if (normal.length2() > 0.0f) normal.normalize();
  if (normal.dot(ToBt(dir)) > 0.0f) normal = -normal;
  hit.normal = ToVec(normal);
  return hit;
}

std::optional<Bounds> PhysicsWorld::Impl::ColliderBounds(const Object& root) {
  FlushForQuery();
  if (bounds_hierarchy != Object::hierarchy_version() || bounds_colliders != colliders_version) {
    bounds_cache.clear();
    bounds_hierarchy = Object::hierarchy_version();
    bounds_colliders = colliders_version;
  }
  BoundsEntry* entry = nullptr;
  for (BoundsEntry& e : bounds_cache) {
    if (e.root == root.ref()) entry = &e;
  }
  if (entry == nullptr) {
    entry = &bounds_cache.emplace_back();
    entry->root = root.ref();
    std::vector<const Object*> stack{&root};
    while (!stack.empty()) {
      const Object* o = stack.back();
      stack.pop_back();
      for (const auto& sp : o->scripts()) {
        const auto* c = dynamic_cast<const Collider*>(sp.get());
        if (c != nullptr && c->impl() != nullptr) entry->colliders.push_back(c->impl());
      }
      for (int i = 0; i < o->child_count(); ++i) {
        if (const Object* child = o->child(i).get()) stack.push_back(child);
      }
    }
  }
  if (entry->frame == query_flush_frame && entry->step == query_flush_step) return entry->bounds;
  entry->frame = query_flush_frame;
  entry->step = query_flush_step;
  std::optional<Bounds>& out = entry->bounds;
  out.reset();
  auto add = [&](const btCollisionObject* o) {
    const btBroadphaseProxy* p = o != nullptr ? o->getBroadphaseHandle() : nullptr;
    if (p == nullptr) return;
    if (!out) out = Bounds{ToVec(p->m_aabbMin), ToVec(p->m_aabbMax)};
    out->min = glm::min(out->min, ToVec(p->m_aabbMin));
    out->max = glm::max(out->max, ToVec(p->m_aabbMax));
  };
  for (const Collider::Impl* c : entry->colliders) {
    if (c->in_world) add(c->standalone.get());
    if (c->owner != nullptr && c->owner->in_world) add(c->owner->body.get());
  }
  return out;
}

// ---------------------------------------------------------------- free functions

namespace {
PhysicsWorld::Impl* CurrentWorld(const char* what) {
  // Asked on every ray: the answer is kept while the runtime and its systems stay.
  static std::uint64_t serial = 0;
  static std::size_t systems = 0;
  static PhysicsWorld::Impl* found = nullptr;
  if (Runtime::HasCurrent()) {
    const Runtime& rt = Runtime::Current();
    if (rt.serial() == serial && rt.system_count() == systems && found != nullptr) return found;
    serial = rt.serial();
    systems = rt.system_count();
  }
  PhysicsWorld::Impl* w = Runtime::HasCurrent() ? phys::WorldOf(Runtime::Current()) : nullptr;
  found = w;
  if (w == nullptr) {
    static const void* reported = nullptr;
    const void* rt = Runtime::HasCurrent() ? &Runtime::Current() : nullptr;
    if (reported != rt) {
      reported = rt;
      LogError("{}: there is no physics world (add MakePhysicsWorld() to the runtime)", what);
    }
  }
  return w;
}
}  // namespace

void SetLayersCollide(int layer_a, int layer_b, bool collide) {
  if (PhysicsWorld::Impl* w = CurrentWorld("SetLayersCollide")) w->SetLayersCollide(layer_a, layer_b, collide);
}

bool LayersCollide(int layer_a, int layer_b) {
  if (layer_a < 0 || layer_a > 31 || layer_b < 0 || layer_b > 31) return false;
  PhysicsWorld::Impl* w = Runtime::HasCurrent() ? phys::WorldOf(Runtime::Current()) : nullptr;
  return w == nullptr || w->LayersCollide(layer_a, layer_b);
}

std::optional<Bounds> ColliderBounds(const Object& root) {
  PhysicsWorld::Impl* w = CurrentWorld("ColliderBounds");
  return w != nullptr ? w->ColliderBounds(root) : std::nullopt;
}

std::uint64_t PhysicsStepCount() {
  PhysicsWorld::Impl* w = CurrentWorld("PhysicsStepCount");
  return w != nullptr ? w->steps_done : 0;
}

std::optional<RayHit> RayCast(const Vec3& origin, const Vec3& direction, float length, int layer_mask) {
  PhysicsWorld::Impl* w = CurrentWorld("RayCast");
  return w != nullptr ? w->Ray(origin, direction, length, layer_mask) : std::nullopt;
}

}  // namespace rc
