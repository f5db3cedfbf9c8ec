// Queries: Bullet's world ray test with our layers as its filter (an
// object's filter group is its layer's bit, the ray's filter mask the
// caller's layer mask), and the bounds of the colliders under an object.
// Every query flushes first, so it sees every move and change told so far.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "platform/physics_internal.h"

namespace rc {

using phys::ToBt;
using phys::ToVec;

namespace phys {

RayCallback::RayCallback(const btCollisionObject* ignore_object, int layer_mask) : ignore(ignore_object) {
  m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
  m_collisionFilterMask = layer_mask;
  // Boxes and spheres through Bullet's GJK cast, good to a millimetre: its
  // default cast stops up to centimetres short of a large box, and a car on
  // a box as ground would then sit crooked on its springs.
  m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

bool RayCallback::needsCollision(btBroadphaseProxy* proxy) const {
  if ((proxy->m_collisionFilterGroup & m_collisionFilterMask) == 0) return false;
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return o != ignore && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0;
}

// Bullet reports only hits nearer than the nearest so far.
btScalar RayCallback::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) {
  m_closestHitFraction = r.m_hitFraction;
  m_collisionObject = r.m_collisionObject;
  normal = normal_in_world ? r.m_hitNormalLocal
                           : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  part = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
  return r.m_hitFraction;
}

RayHit HitOf(const RayCallback& cb, const Vec3& origin, const Vec3& dir, float length) {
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

}  // namespace phys

void PhysicsWorld::Impl::CastRay(const btVector3& from, const btVector3& to, phys::RayCallback& cb) const {
  if ((to - from).length2() < 1e-12f) return;
  world->rayTest(from, to, cb);
}

namespace {
struct Collect : public btBroadphaseAabbCallback {
  explicit Collect(std::vector<const btCollisionObject*>& into) : out(into) {}
  bool process(const btBroadphaseProxy* proxy) override {
    out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
  std::vector<const btCollisionObject*>& out;
};
}  // namespace

void PhysicsWorld::Impl::FindNear(const btVector3& lo, const btVector3& hi,
                                  std::vector<const btCollisionObject*>& out) const {
  out.clear();
  Collect collect(out);
  broadphase->aabbTest(lo, hi, collect);
}

namespace {
constexpr btScalar kNearerSlack = 0.005f;  // m, see CastRayAmong
}  // namespace

void PhysicsWorld::Impl::CastRayAmong(const std::vector<const btCollisionObject*>& candidates, const btVector3& from,
                                      const btVector3& to, phys::RayCallback& cb) {
  if ((to - from).length2() < 1e-12f) return;
  btVector3 lo = from, hi = from;
  lo.setMin(to);
  hi.setMax(to);
  btTransform from_t, to_t;
  from_t.setIdentity();
  to_t.setIdentity();
  from_t.setOrigin(from);
  to_t.setOrigin(to);
  for (const btCollisionObject* o : candidates) {
    auto* object = const_cast<btCollisionObject*>(o);  // Bullet's tests take it so, and only read it
    btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    if (proxy == nullptr || !TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax) ||
        !cb.needsCollision(proxy)) {
      continue;
    }
    btCollisionWorld::rayTestSingle(from_t, to_t, object, object->getCollisionShape(), object->getWorldTransform(), cb);
    if (cb.hasHit()) {
      // Only what reaches the ray before its nearest hit so far can be
      // nearer. The slack covers the hits Bullet allows just past a
      // triangle's edge (a ten-thousandth of the triangle's size, our pieces
      // are metres long); inside the ray's own box, so no object is tested
      // that the whole ray would not test.
      const btVector3 hit = from.lerp(to, cb.m_closestHitFraction);
      const btVector3 slack(kNearerSlack, kNearerSlack, kNearerSlack);
      btVector3 near_lo = from, near_hi = from;
      near_lo.setMin(hit);
      near_hi.setMax(hit);
      lo.setMax(near_lo - slack);
      hi.setMin(near_hi + slack);
    }
  }
}

std::optional<RayHit> PhysicsWorld::Impl::Ray(const Vec3& origin, const Vec3& direction, float length, int mask) {
  const float len = glm::length(direction);
  if (!(len > 1e-9f) || !(length > 0.0f)) return std::nullopt;
  Flush();
  const Vec3 dir = direction / len;
  phys::RayCallback cb(nullptr, mask);
  CastRay(ToBt(origin), ToBt(origin + dir * length), cb);
  if (!cb.hasHit()) return std::nullopt;
  return phys::HitOf(cb, origin, dir, length);
}

std::optional<Bounds> PhysicsWorld::Impl::ColliderBounds(const Object& root) {
  Flush();
  std::optional<Bounds> out;
  const RigidBody::Impl* last_body = nullptr;
  auto add = [&](const btCollisionObject& o) {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    if (!out) out = Bounds{ToVec(lo), ToVec(hi)};
    out->min = glm::min(out->min, ToVec(lo));
    out->max = glm::max(out->max, ToVec(hi));
  };
  std::vector<const Object*> stack{&root};
  while (!stack.empty()) {
    const Object* o = stack.back();
    stack.pop_back();
    for (const auto& sp : o->scripts()) {
      const auto* col = dynamic_cast<const Collider*>(sp.get());
      const Collider::Impl* c = col != nullptr ? col->impl() : nullptr;
      if (c == nullptr || c->world != this) continue;
      if (c->in_world) add(*c->standalone);
      // A body's parts all give the same box: once per body in a row.
      if (c->owner != nullptr && c->owner->in_world && c->owner != last_body) {
        add(*c->owner->body);
        last_body = c->owner;
      }
    }
    for (int i = 0; i < o->child_count(); ++i) {
      if (const Object* child = o->child(i).get()) stack.push_back(child);
    }
  }
  return out;
}

}  // namespace rc
