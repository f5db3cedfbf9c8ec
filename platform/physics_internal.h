#pragma once
// Private to platform/physics*.cpp: the Bullet side of bodies, colliders,
// wheels and the world. Nothing outside platform/ includes this header.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/object.h"
#include "platform/physics.h"

namespace rc {
namespace phys {

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 ToVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform MakeTransform(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

// What a Bullet collision object stands for, as far as pairing goes.
enum class Kind : std::uint8_t {
  StaticSolid,    // a collider without a body
  StaticTrigger,  // a trigger without a body
  MovingTrigger,  // a trigger on (a descendant of) a body's object: follows its object
  Dynamic,        // a body
  Kinematic,      // a body moved by its object
};

// The user pointer of every collision object of ours.
struct Proxy {
  Kind kind = Kind::StaticSolid;
  RigidBody::Impl* body = nullptr;     // the body (for a body, or the owner of a riding collider)
  Collider::Impl* collider = nullptr;  // a standalone collider (static, trigger)
};

inline const Proxy* ProxyOf(const btCollisionObject* o) {
  return o ? static_cast<const Proxy*>(o->getUserPointer()) : nullptr;
}

// Whether two of our objects may meet at all (layers are checked apart).
bool KindsMeet(const Proxy& a, const Proxy& b);

// The object that receives the entries of a collision object (the body's or
// the collider's object), and the object of the collider part `child` of a
// body's compound (the receiver when unknown).
ObjectRef ReceiverObject(const btCollisionObject* o);
ObjectRef PartObject(const btCollisionObject* o, int child);

// Bullet's world ray test, nearest hit: the ray's filter mask is the layer
// mask (an object's filter group is its layer's bit), triggers and one
// ignored object (a wheel's own car) are skipped.
struct RayCallback : public btCollisionWorld::RayResultCallback {
  RayCallback(const btCollisionObject* ignore_object, int layer_mask);
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override;

  const btCollisionObject* ignore;
  btVector3 normal{0, 0, 0};
  int part = -1;  // child index when the hit object is a body's compound
};

// The hit of a cast along the unit `dir` over `length`, normal toward the origin.
RayHit HitOf(const RayCallback& cb, const Vec3& origin, const Vec3& dir, float length);

}  // namespace phys

struct Collider::Impl {
  enum class Type : std::uint8_t { None, Box, Sphere, Mesh, HeightField };

  Collider* script = nullptr;
  PhysicsWorld::Impl* world = nullptr;
  Type type = Type::None;
  bool wanted = false;     // enabled and created: should be in the world
  bool in_world = false;   // standalone object added to Bullet
  bool broken = false;     // invalid data, logged; no shape until it changes
  bool warned_static = false;  // "a mesh under a body stays static" logged

  // Told to the world, done at its next step or query.
  bool queued = false;   // in the world's list of colliders to refresh
  bool changed = true;   // fields: rebuild the shape
  bool moved = false;    // its object or an ancestor was written

  std::unique_ptr<btCollisionShape> shape;
  // Mesh and height-field data Bullet points into.
  std::vector<float> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::vector<float> heights;
  btVector3 offset{0, 0, 0};  // the shape's origin in the object's frame (scaled)
  Vec3 built_scale{1.0f};     // the object's scale the shape was built with

  // Standalone (static collider or trigger).
  std::unique_ptr<btCollisionObject> standalone;
  phys::Proxy proxy;
  int layer = -1;

  // Part of a body's compound.
  RigidBody::Impl* owner = nullptr;
  int child = -1;

  bool Build();           // the shape from the fields; false (logged) when the data is bad
  double Volume() const;  // of the shape, for mass sharing
  // Diagonal inertia per kilogram about the shape's own centre, in its frame.
  btVector3 UnitInertia() const;
  bool solid_part() const { return type == Type::Box || type == Type::Sphere; }
  // Where the standalone object goes for the object's pose now.
  btTransform StandaloneTransform() const;
};

struct RigidBody::Impl {
  RigidBody* script = nullptr;
  PhysicsWorld::Impl* world = nullptr;
  bool wanted = false;
  bool in_world = false;
  bool teleport = false;  // its object was written: Bullet's pose follows at the next step or query

  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  phys::Proxy proxy;

  std::vector<Collider::Impl*> parts;
  bool shape_dirty = true;
  btVector3 unit_inertia{0.1f, 0.1f, 0.1f};  // per kilogram, about the centre of mass

  Vec3 com{0.0f};             // centre of mass wanted, object coordinates
  bool com_explicit = false;
  Vec3 applied_com{0.0f};     // the one the body's transform is built with

  // Settings as applied to Bullet.
  float applied_mass = -1.0f;
  int applied_kinematic = -1;
  int applied_gravity = -1;
  int layer = -1;

  // Per step: velocities before the step (entries, wheels), wheel counts.
  btVector3 pre_v{0, 0, 0}, pre_w{0, 0, 0};
  btVector3 step_gravity{0, 0, 0};  // gravity * dt this step
  int wheels = 0;
  int grounded = 0;
  // The wheels' impulses of this step, summed and given to the body at once
  // before Bullet's step (each wheel works from the velocities before it).
  btVector3 wheel_impulse{0, 0, 0}, wheel_torque{0, 0, 0};
  // This step's suspension rays of its wheels all lie in ray_lo..ray_hi;
  // what the broadphase holds there, asked once for all of them, is all
  // they can meet (refilled every step, before the wheels act).
  btVector3 ray_lo{0, 0, 0}, ray_hi{0, 0, 0};
  bool has_rays = false;
  std::vector<const btCollisionObject*> near_rays;
  void AddWheelImpulse(const btVector3& impulse, const btVector3& rel) {
    wheel_impulse += impulse;
    wheel_torque += rel.cross(impulse * body->getLinearFactor());
  }

  bool dynamic() const { return body && in_world && !body->isStaticOrKinematicObject(); }
  // World transform of the body (centre of mass frame) from an object pose.
  btTransform BodyTransform(const Vec3& position, const Quat& rotation) const {
    return phys::MakeTransform(position + rotation * applied_com, rotation);
  }
};

struct Wheel::Impl {
  PhysicsWorld::Impl* world = nullptr;
  bool hit = false;
  float omega = 0.0f;  // spin, rad/s, forward positive
  // This step's suspension ray: from the wheel object down its travel plus radius, m.
  btVector3 from{0, 0, 0}, to{0, 0, 0};
  float reach = 0.0f;
  // This step's contact.
  btVector3 point{0, 0, 0}, normal{0, 1, 0}, up{0, 1, 0};
  btVector3 heading{0, 0, 1};   // the wheel's rolling direction (steered), world
  btVector3 rel{0, 0, 0};       // contact point relative to the body's centre of mass
  btVector3 ground_v{0, 0, 0};  // velocity of the ground at the contact point
  const btCollisionObject* ground = nullptr;
  float load = 0.0f;
  // Low-speed model: tread displacement against the ground, m (forward, sideways).
  float stick_x = 0.0f, stick_y = 0.0f;
  // What lies around a CastDown ray; storage kept between calls, filled anew each.
  std::vector<const btCollisionObject*> near_cast;
};

struct PhysicsWorld::Impl {
 public:
  explicit Impl(const Vec3& gravity);
  ~Impl();

  Runtime* runtime = nullptr;  // the runtime this world is a system of

  // Membership (physics_membership.cpp); the scripts call these from their hooks.
  void Add(RigidBody::Impl* b);
  void Remove(RigidBody::Impl* b);  // leaves the simulation, stays registered
  void Forget(RigidBody::Impl* b);  // gone for good
  void Add(Collider::Impl* c);
  void Remove(Collider::Impl* c);
  void Forget(Collider::Impl* c);
  void Queue(Collider::Impl* c);  // refreshed at the next flush
  void Add(Wheel* w);
  void Forget(Wheel* w);
  // Brings moves, shapes, settings and membership up to date: before every
  // step and query. Costs what changed since the last flush.
  void Flush();

  // Step and contacts (physics_step.cpp).
  void Step(float dt);

  // Queries (physics_queries.cpp).
  std::optional<RayHit> Ray(const Vec3& origin, const Vec3& direction, float length, int mask);
  std::optional<Bounds> ColliderBounds(const Object& root);
  // Nearest hit along from..to (no flush).
  void CastRay(const btVector3& from, const btVector3& to, phys::RayCallback& cb) const;
  // What the broadphase holds within lo..hi, into `out` (no flush).
  void FindNear(const btVector3& lo, const btVector3& hi, std::vector<const btCollisionObject*>& out) const;
  // Nearest hit along from..to among `candidates` alone: the same answer as
  // CastRay when they hold everything near the ray.
  static void CastRayAmong(const std::vector<const btCollisionObject*>& candidates, const btVector3& from,
                           const btVector3& to, phys::RayCallback& cb);

  void SetLayersCollide(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const { return (layer_masks[a] >> b) & 1u; }
  void SetGravity(const btVector3& g);
  int BodyCount() const;
  int ColliderCount() const;
  btVector3 gravity;
  std::vector<std::unique_ptr<btCollisionShape>> graveyard;  // freed after the next flush

 private:
  struct Pair {
    const btCollisionObject* a;
    const btCollisionObject* b;
    bool operator<(const Pair& o) const { return a < o.a || (a == o.a && b < o.b); }
    bool operator==(const Pair& o) const = default;
  };
  struct Event {
    ObjectRef target;
    bool trigger = false;
    TriggerEntry trigger_entry;
    CollisionEntry collision_entry;
  };

  // physics_membership.cpp
  void Adopt();
  void TakeMoves();
  void Visit(Object& o, const RigidBody::Impl* carrier);
  void RebuildTopology();
  void RefreshCollider(Collider::Impl* c);
  void RefreshBody(RigidBody::Impl* b);
  void AddBodyToWorld(RigidBody::Impl* b);
  void RemoveBodyFromWorld(RigidBody::Impl* b, bool forget_pairs);
  void AddStandalone(Collider::Impl* c);
  void RemoveStandalone(Collider::Impl* c, bool forget_pairs);
  void RefilterAll();
  void ForgetPairs(const btCollisionObject* o);
  int Mask(int layer) const { return static_cast<int>(layer_masks[layer]); }
  static int Group(int layer) { return static_cast<int>(1u << layer); }
  // physics_compound.cpp
  void RebuildCompound(RigidBody::Impl* b);
  void ApplyMass(RigidBody::Impl* b);
  // physics_step.cpp
  void Teleport(RigidBody::Impl* b);
  void FollowBodies();
  void FindNearWheelRays();
  void WriteBack(float dt);
  void CollectContacts();
  void MakeEvents(const btPersistentManifold& m, const btManifoldPoint& pt);
  btVector3 PreVelocity(const btCollisionObject* o, const btVector3& point) const;

  struct PairFilter : public btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  };

  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  PairFilter filter;

  std::vector<RigidBody::Impl*> bodies;
  std::vector<Collider::Impl*> colliders;
  std::vector<Collider::Impl*> queued;     // told of a change (Queue)
  std::vector<Collider::Impl*> followers;  // standalone colliders under a body: follow it every step
  std::vector<Wheel*> wheels;
  std::vector<Wheel*> live_wheels;  // those taking part in the current step
  std::vector<Object*> moved;       // taken from the runtime at each flush
  std::array<std::uint32_t, 32> layer_masks;
  bool topology_dirty = true;
  bool filters_dirty = false;
  bool adopted = false;
  std::vector<Pair> touching, now_touching, began;
  std::vector<Event> events;
};

namespace phys {
// The world of a runtime (nullptr when it has none).
PhysicsWorld::Impl* WorldOf(Runtime& rt);
// Logs, once per runtime, that a physics script was made without a world.
void ReportNoWorld(Runtime& rt, const Script& s);
// The nearest body on the object or its ancestors (enabled and created).
RigidBody* FindBody(Object& o);
}  // namespace phys

}  // namespace rc
