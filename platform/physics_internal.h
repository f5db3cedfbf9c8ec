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
  RigidBody::Impl* body = nullptr;     // the body (for a body, or the owner of a moving trigger)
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

// Ray query: nearest hit, skipping triggers, one ignored object, and layers
// outside the mask.
struct RayCallback : public btCollisionWorld::RayResultCallback {
  RayCallback(const btCollisionObject* ignore_object, int layer_mask) : ignore(ignore_object), mask(layer_mask) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Wants(proxy); }
  bool Wants(const btBroadphaseProxy* proxy) const {
    if ((proxy->m_collisionFilterGroup & mask) == 0) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != ignore && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override;

  const btCollisionObject* ignore;
  int mask;
  btVector3 normal{0, 0, 0};
  int part = -1;  // child index when the hit object is a body's compound
};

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

  std::unique_ptr<btCollisionShape> shape;
  // Mesh and height-field data Bullet points into.
  std::vector<float> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::vector<float> heights;
  btVector3 offset{0, 0, 0};  // the shape's origin in the object's frame (scaled)

  // Standalone (static collider or trigger).
  std::unique_ptr<btCollisionObject> standalone;
  phys::Proxy proxy;
  int layer = -1;
  Vec3 pose_position{0.0f};
  Quat pose_rotation{1, 0, 0, 0};

  // Part of a body's compound.
  RigidBody::Impl* owner = nullptr;
  int child = -1;

  // The local transforms of the object and its ancestors as last seen (for a
  // part, up to the body's object, which is left out): a cheap way to notice
  // that the collider moved or was scaled.
  struct Link {
    const Object* object;
    std::uint64_t serial;  // the object's transform serial when the values were taken
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  std::vector<Link> chain;
  bool ChainChanged(const Object* stop);  // compares, and remembers the new state
  int hot = 0;  // checks left at every flush after a change (static colliders are otherwise polled in turns)
  bool resting = false;  // in the world's resting list
  // In the world's ray index: its slot in the grid, or cast at one by one.
  int ray_slot = -1;
  bool ray_loose = false;
  int ray_moves = 0;  // moves while in the world; one that keeps moving stays out of the grid

  // Field values the shape was built from.
  struct Params {
    Vec3 a{0.0f}, b{0.0f}, scale{1.0f};
    float r = 0.0f, cell = 0.0f;
    const void* p1 = nullptr;
    const void* p2 = nullptr;
    std::size_t n1 = 0, n2 = 0;
    int i1 = 0, i2 = 0;
    bool trigger = false;
    bool operator==(const Params&) const = default;
  };
  Params built;
  bool changed = true;
  float friction = -1.0f, bounciness = -1.0f;

  Params Read(bool with_scale) const;  // the fields; the scale is looked up only when asked
  bool Build();           // the shape from the fields; false (logged) when the data is bad
  double Volume() const;  // of the shape, for mass sharing
  // Diagonal inertia per kilogram about the shape's own centre, in its frame.
  btVector3 UnitInertia() const;
  bool solid_part() const { return type == Type::Box || type == Type::Sphere; }
};

struct RigidBody::Impl {
  RigidBody* script = nullptr;
  PhysicsWorld::Impl* world = nullptr;
  bool wanted = false;
  bool in_world = false;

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

  // The object's pose as last written or read, to notice teleports.
  Vec3 pose_position{0.0f};
  Quat pose_rotation{1, 0, 0, 0};

  // Per step: velocities before the step (entries, wheels), wheel counts.
  btVector3 pre_v{0, 0, 0}, pre_w{0, 0, 0};
  btVector3 step_gravity{0, 0, 0};  // gravity * dt this step
  int wheels = 0;
  int grounded = 0;
  // The wheels' impulses of this step, summed and given to the body at once
  // before Bullet's step (each wheel works from the velocities before it).
  btVector3 wheel_impulse{0, 0, 0}, wheel_torque{0, 0, 0};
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
  // This step's ray, and the wheel object's world pose it starts from.
  btVector3 from{0, 0, 0}, to{0, 0, 0};
  Vec3 centre{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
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
  // The ground object whose tag the contact holds, as of this hierarchy version.
  const Object* tag_of = nullptr;
  std::uint64_t tag_version = 0;
  // The suspension's answer from a CastDown before the step: valid while the
  // world's ray epoch is the same and the step casts the same ray.
  struct Ahead {
    bool valid = false;
    std::uint64_t epoch = 0;
    btVector3 from{0, 0, 0}, to{0, 0, 0};
    const btCollisionObject* ignore = nullptr;
    int mask = 0;
    btScalar fraction = 1.0f;
    const btCollisionObject* object = nullptr;
    btVector3 normal{0, 0, 0};
    int part = -1;
  } ahead;
};

namespace phys {

// The static scenery for ray queries: the triangles of static meshes (in
// the world) and static boxes and spheres, in a grid of square cells over
// x/z. A ray walks the cells it crosses in order and stops after the cell
// holding its nearest hit, so a query costs what lies along the ray, not
// what the world holds. Pieces added since the last build are cast at one
// by one until enough gather for a rebuild; pieces that keep moving stay
// out of the grid. Triggers are never hit by rays and are left out.
class RayIndex {
 public:
  void Added(Collider::Impl* c);
  void Removed(Collider::Impl* c);
  void Moved(Collider::Impl* c);
  // Nearest hit among the static pieces, into `cb` (keeps a nearer one).
  void Cast(const btVector3& from, const btVector3& to, RayCallback& cb);

 private:
  struct Slot {
    const btCollisionObject* object;
    int group;
    bool alive;
  };
  // A triangle in two parts: what every ray near it reads (its box, and the
  // plane test of a triangle that is not steep) in one cache line, and the
  // rest, read by steep triangles and on a hit.
  struct alignas(64) TriangleHot {
    float lo[3], hi[3];  // bounds
    float a[3];          // a corner, world
    float n[3];          // e1 x e2 (edges from a)
    // A triangle that is not steep gives the barycentric coordinates of a
    // point of its plane from the point's x/z offset to `a`:
    // u = ux*x + uz*z, v = vx*x + vz*z. Steep ones take the general test.
    float ux = 0.0f, uz = 0.0f, vx = 0.0f, vz = 0.0f;
  };
  struct TriangleCold {
    float e1[3], e2[3];  // the edges from `a`
    std::uint32_t slot;
    std::int32_t index;  // in its mesh
  };
  // The entries of a cell are grouped by layer, each group with its height
  // range: a ray skips whole groups outside its mask or above or below it.
  struct Run {
    int group;
    float lo_y, hi_y;
    std::uint32_t begin, end;
  };
  void Rebuild();
  // A ray over more than one cell: the cells in the order it crosses them.
  void CastGrid(const btVector3& from, const btVector3& to, const btVector3& lo, const btVector3& hi, RayCallback& cb);
  void CastCell(std::size_t cell, const btVector3& from, const btVector3& to, const btVector3& lo,
                const btVector3& hi, RayCallback& cb);
  void CastRun(const Run& run, const btVector3& from, const btVector3& d, const btVector3& lo, const btVector3& hi,
               RayCallback& cb);
  bool Accepts(const Slot& s, const RayCallback& cb) const {
    return s.alive && (s.group & cb.mask) != 0 && s.object != cb.ignore;
  }

  // A cell entry: a triangle's index, marked when steep, or a slot.
  static constexpr std::uint32_t kObjectBit = 0x80000000u;
  static constexpr std::uint32_t kSteepBit = 0x40000000u;
  static constexpr std::uint32_t kIndexMask = 0x3fffffffu;
  std::vector<Collider::Impl*> members_;  // by slot
  std::vector<Slot> slots_;
  std::vector<Collider::Impl*> loose_;     // cast at one by one
  std::vector<std::uint32_t> big_;         // slots wider than the grid is meant for (ground planes, height fields)
  std::vector<TriangleHot> hot_;
  std::vector<TriangleCold> cold_;
  std::vector<std::uint32_t> cell_start_, entries_;  // per cell: triangle indices, or kObjectBit | slot
  std::vector<std::uint32_t> run_start_;             // per cell: its runs
  std::vector<Run> runs_;
  std::vector<std::uint32_t> tri_seen_, slot_seen_;  // the last query that tested each
  std::uint32_t query_ = 0;
  float origin_x_ = 0.0f, origin_z_ = 0.0f, cell_ = 4.0f;
  int nx_ = 0, nz_ = 0;
  int pending_ = 0;  // loose pieces that would go into the grid at a rebuild
  bool one_cell_ = false;  // this query stays in one cell: nothing is met twice
  bool built_ = false;
};

// Bullet walks every collision object each step to refresh bounds and
// kinematic state; only bodies and the triggers riding on them can need it
// (static pieces sleep and are refreshed when they move), so the walk goes
// over those alone, in the world's order; bodies' bounds reach ahead (see
// updateAabbs).
class StepWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  std::vector<btCollisionObject*> moving;  // filled before each step
  btScalar step_dt = 0.0f;
  bool predicted = true;  // this step's interpolation transforms hold the predicted poses
  // A static piece is added to the broadphase (pairs, ray bounds) but kept
  // out of the object list that Bullet walks twice a step for islands and
  // activation: it never joins an island, and hundreds of pieces made those
  // walks a tenth of Bullet's step. removeCollisionObject takes it out again.
  void AddStatic(btCollisionObject* o, int group, int mask);
  void updateAabbs() override;
  void predictUnconstraintMotion(btScalar dt) override;
  void saveKinematicState(btScalar dt) override;
  void createPredictiveContacts(btScalar dt) override;
};

// A ray against one object: boxes, spheres and compounds of them exactly,
// anything else (meshes, height fields) through Bullet.
void RayObject(const btVector3& from, const btVector3& to, const btCollisionObject* o, RayCallback& cb);
// The hit of a cast along the unit `dir` over `length`, normal toward the origin.
RayHit HitOf(const RayCallback& cb, const Vec3& origin, const Vec3& dir, float length);

}  // namespace phys

struct PhysicsWorld::Impl {
 public:
  explicit Impl(const Vec3& gravity);
  ~Impl();

  // Registration (the scripts call these from their hooks).
  void Add(RigidBody::Impl* b);
  void Remove(RigidBody::Impl* b);  // leaves the simulation, stays registered
  void Forget(RigidBody::Impl* b);  // gone for good
  void Add(Collider::Impl* c);
  void Remove(Collider::Impl* c);
  void Forget(Collider::Impl* c);
  void Wake(Collider::Impl* c);  // checked at every flush again, for a while
  void Add(Wheel* w);
  void Forget(Wheel* w);

  // Brings shapes, settings and membership up to date (before steps and queries).
  // Resting static colliders are polled a slice at a time when asked; a
  // flush for a query leaves them and the parts of bodies to the steps.
  void Flush(bool poll_resting = true);
  // Ray casts flush at most once per physics step and frame: between two
  // steps only a script's own moves can change the world.
  void FlushForQuery();
  std::uint64_t query_flush_frame = ~std::uint64_t{0};
  std::uint64_t query_flush_step = ~std::uint64_t{0};
  std::uint64_t steps_done = 0;
  // Changes whenever what a ray can meet may have changed (a step, a piece
  // or body added, removed or moved, new filters).
  std::uint64_t ray_epoch = 0;
  void Step(float dt);
  std::optional<RayHit> Ray(const Vec3& origin, const Vec3& direction, float length, int mask);
  std::optional<Bounds> ColliderBounds(const Object& root);
  // Nearest hit along from..to through the index and the bodies (no flush).
  void CastRay(const btVector3& from, const btVector3& to, phys::RayCallback& cb);
  void SetLayersCollide(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const { return (layer_masks[a] >> b) & 1u; }

  btDiscreteDynamicsWorld& dynamics() { return *world; }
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

  void Adopt();
  void RebuildTopology();
  void RefreshCollider(Collider::Impl* c);
  void RefreshBody(RigidBody::Impl* b);
  void RebuildCompound(RigidBody::Impl* b);
  void ApplyMass(RigidBody::Impl* b);
  void AddBodyToWorld(RigidBody::Impl* b);
  void RemoveBodyFromWorld(RigidBody::Impl* b, bool forget_pairs);
  void AddStandalone(Collider::Impl* c);
  void RemoveStandalone(Collider::Impl* c, bool forget_pairs);
  void RefilterAll();
  void MakeEvents(const btPersistentManifold& m, const btManifoldPoint& pt);
  btVector3 PreVelocity(const btCollisionObject* o, const btVector3& point) const;
  void ForgetPairs(const btCollisionObject* o);
  void SyncFromObjects();
  void WriteBack(float dt);
  void CollectContacts();
  int Mask(int layer) const { return static_cast<int>(layer_masks[layer]); }
  static int Group(int layer) { return static_cast<int>(1u << layer); }

  struct PairFilter : public btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  };

  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<phys::StepWorld> world;
  std::vector<Collider::Impl*> moving_triggers;  // in the world
  PairFilter filter;

  std::vector<RigidBody::Impl*> bodies;
  std::vector<Collider::Impl*> colliders;
  std::vector<Wheel*> wheels;
  std::vector<Wheel*> live_wheels;  // those taking part in the current step
  std::vector<btRigidBody*> bodies_in_world;  // what rays test besides the grid
  std::array<std::uint32_t, 32> layer_masks;
  // Colliders checked at every flush, and the resting ones (static, not
  // changed lately) checked a slice at a time from `resting_cursor`.
  std::vector<Collider::Impl*> awake_colliders, resting_colliders, woken;
  std::size_t resting_cursor = 0;
  bool topology_dirty = true;
  bool filters_dirty = false;
  bool adopted = false;
  std::vector<Pair> touching, now_touching, began;
  std::vector<Event> events;
  phys::RayIndex ray_index;
  // ColliderBounds is asked for the same cars by every opponent every step:
  // the colliders under each root are kept while the hierarchy and the set
  // of colliders stay, the box while the world state stays (one flush).
  struct BoundsEntry {
    ObjectRef root;
    std::vector<const Collider::Impl*> colliders;
    std::optional<Bounds> bounds;
    std::uint64_t frame = ~std::uint64_t{0}, step = 0;
  };
  std::vector<BoundsEntry> bounds_cache;
  std::uint64_t bounds_hierarchy = ~std::uint64_t{0}, bounds_colliders = 0;
  std::uint64_t colliders_version = 0;  // changes when a collider comes or goes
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
