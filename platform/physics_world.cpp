// The physics world: a plain Bullet discrete dynamics world with our bodies,
// colliders and wheels, stepped once per physics tick. This file sets it up
// and answers for the PhysicsWorld system; the rest lives by concern:
//   physics_membership.cpp  what is in the world: adding, removing, moves
//   physics_compound.cpp    a body's compound shape, mass and inertia
//   physics_step.cpp        one step, and the entries of its contacts
//   physics_queries.cpp     ray casts and bounds
//
// Tuned with Bullet's own means only (instructions per simulated second of
// a headless race, bench/race_instructions.sh, when each came in):
//   - static pieces sleep and setForceUpdateAllAabbs(false): Bullet refreshes
//     the bounds of what moves only;
//   - grounds as quantized triangle meshes, not boxes: a box under the
//     circuit cost every wheel ray a convex cast (37 M -> 27 M);
//   - run-off one piece per side of the track (25 M -> 24 M);
//   - a car's suspension rays: one broadphase query for the box around all
//     four, then Bullet's single-object ray test (22.5 M -> 18.9 M).
#include <algorithm>

#include "platform/log.h"
#include "platform/physics_internal.h"
#include "platform/runtime.h"

namespace rc {
namespace phys {
namespace {

btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar MeanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

bool IsStatic(Kind k) { return k == Kind::StaticSolid || k == Kind::StaticTrigger; }

}  // namespace

bool KindsMeet(const Proxy& a, const Proxy& b) {
  if (a.body != nullptr && a.body == b.body) return false;  // a body and what rides on it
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
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  world->setGravity(gravity);
  // Bullet refreshes the bounds of active objects only: static pieces are
  // put to sleep and refreshed when they move (physics_membership.cpp).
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
    c->queued = false;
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
void PhysicsWorld::Attached(Runtime& runtime) { impl_->runtime = &runtime; }
void PhysicsWorld::PhysicsStep(float step) { impl_->Step(step); }

std::optional<RayHit> PhysicsWorld::RayCast(const Vec3& origin, const Vec3& direction, float length, int layer_mask) {
  return impl_->Ray(origin, direction, length, layer_mask);
}

std::optional<Bounds> PhysicsWorld::ColliderBounds(const Object& root) { return impl_->ColliderBounds(root); }

void PhysicsWorld::SetLayersCollide(int layer_a, int layer_b, bool collide) {
  impl_->SetLayersCollide(layer_a, layer_b, collide);
}

bool PhysicsWorld::LayersCollide(int layer_a, int layer_b) const {
  if (layer_a < 0 || layer_a > 31 || layer_b < 0 || layer_b > 31) return false;
  return impl_->LayersCollide(layer_a, layer_b);
}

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

}  // namespace rc
