#pragma once
// Physics as scripts see it: rigid bodies, colliders, triggers, ray casts,
// layers, and our own wheel on top of the bodies, all in Bullet's discrete
// dynamics world.
//
// Units: metres, kilograms, seconds, newtons, newton-metres; angles in
// degrees at this level. Axes as everywhere (x right, y up, z forward).
//
// The PhysicsWorld system steps the simulation every physics tick (0.02 s)
// and then delivers trigger and collision entries to the scripts of the
// objects involved. A body or collider is a script on its object; it joins
// the world when enabled and leaves it when disabled or destroyed. Scripts
// reach the world through their own runtime:
//   PhysicsWorld* world = runtime().GetSystem<PhysicsWorld>();
//
// Changes reach the world by being told, never by being looked for:
//   - Moves. An object whose transform, parent or layer is written lists
//     itself with its runtime (once until the world takes the list); the
//     world reads that list, and the descendants of every object on it, at
//     its next step or query. A moved static collider or trigger is
//     therefore where it was put at the very next step or query.
//   - Teleports. A script that writes the transform of a body's object
//     teleports the body there at the next step or query: a dynamic body
//     keeps its velocity and spin; a kinematic one is moved by the step and
//     pushes what it meets on the way (its velocity comes from the move).
//     The world writes a dynamic body's pose back to its object after every
//     step; that write is not a teleport.
//   - Enabling and disabling a body or collider (or its object) takes effect
//     at the next step or query.
//   - Collider fields (sizes, mesh data, heights, is_trigger, friction,
//     bounciness) are read when the collider joins the world, at the first
//     step or query after AddScript, so set them right after AddScript.
//     Editing them after that has no effect until MarkChanged() is called;
//     the shape is then rebuilt at the next step or query.
//   - Body fields (mass, kinematic, use_gravity, drag) are read at every step.
//   - Shapes use their object's scale: a write that changes it rebuilds the
//     shape. A write that moves a part of a body within the body (a child
//     object between them) rebuilds the body's compound, mass and inertia.
//   - A standalone collider under a body (a trigger riding on a car) follows
//     its object at every step.
//
// Entries (after each step, one per pair and per beginning of a contact):
//   - TriggerEntry goes to the trigger's object (other = the object of the
//     collider that entered; for a body made of colliders on child objects,
//     that child) and to the entering body's object (other = the trigger's
//     object). Triggers never push. A trigger reports bodies (dynamic or
//     kinematic), other triggers, and, for a trigger that rides on a body,
//     static colliders; two things that are both static never meet.
//   - CollisionEntry goes to both objects; other is the other body's object
//     (or the static collider's object), relative_velocity the velocity of
//     this object's body relative to the other at the contact point just
//     before the step, normal points from the other toward this object.
//   A pair stays touching while Bullet keeps contact points for it, so a
//   resting or sliding contact reports once; it must part before it reports
//   again.
//
// Layers: 0..31, an object's layer (bit n for layer n). Which layers collide
// is the world's symmetric collision matrix, all pairs on by default. Ray
// casts take a mask of layers: -1 is every layer, ~(1 << 9) every layer but 9.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/runtime.h"
#include "platform/script.h"

namespace rc {

class PhysicsWorld;

// A world box, m.
struct Bounds {
  Vec3 min{0.0f}, max{0.0f};
};

// ----------------------------------------------------------------- bodies

enum class VelocityChange { Force, Impulse, VelocityChange };

// A dynamic (or kinematic) body: the object's colliders and those of its
// descendants without a body of their own make up its shape (box and sphere
// colliders; mesh and height-field colliders are always static). Its mass is
// spread over them by volume; the centre of mass defaults to their volume
// centre until set, and the inertia is theirs about it (principal axes taken
// as the object's axes). Without colliders it has a small spherical inertia
// and collides with nothing. A disabled body leaves the world; its colliders
// then stay behind as static colliders. A body's layer is its object's.
class RigidBody : public Script {
 public:
  float mass = 1.0f;           // kg, > 0
  float drag = 0.0f;           // 1/s: velocity shrinks by 1 / (1 + drag * step) each step
  float angular_drag = 0.05f;  // 1/s: the same for the spin
  bool kinematic = false;      // moved only by its object's transform
  bool use_gravity = true;

  RigidBody();

  Vec3 velocity() const;  // m/s, world
  void set_velocity(const Vec3& v);
  Vec3 angular_velocity() const;  // rad/s, world
  void set_angular_velocity(const Vec3& w);
  // Centre of mass in the object's own coordinates, m. Reading the automatic
  // one brings the body's shape up to date first.
  Vec3 centre_of_mass() const;
  void set_centre_of_mass(const Vec3& local);
  // Force (N) and Impulse (N s) scale with the mass; VelocityChange (m/s)
  // adds to the velocity whatever the mass. A Force acts during the next
  // physics step; the others change the velocity at once. Kinematic bodies
  // ignore all three. Torques likewise in N m, N m s and rad/s.
  void AddForce(const Vec3& v, VelocityChange mode = VelocityChange::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& world_point, VelocityChange mode = VelocityChange::Force);
  void AddTorque(const Vec3& torque, VelocityChange mode = VelocityChange::Force);
  // Velocity of the body at a world point (linear plus spin), m/s.
  Vec3 PointVelocity(const Vec3& world_point) const;
  // The world box around the body's colliders as they are now (Bullet's box
  // of its compound); none when it is not in the world or has no collider.
  // A ray that misses the box cannot hit the body. Cheap: no walk.
  std::optional<Bounds> bounds() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  ~RigidBody() override;

  struct Impl;
  Impl* impl() const { return impl_.get(); }

 private:
  std::unique_ptr<Impl> impl_;
};

// ----------------------------------------------------------------- colliders

// Shared by every collider. A trigger reports entries but does not push, and
// rays pass through it.
class Collider : public Script {
 public:
  bool is_trigger = false;
  float friction = 0.6f;      // contact friction coefficient; two surfaces use the mean of theirs
  float bounciness = 0.0f;    // restitution 0..1, combined the same way

  Collider();

  // Required after editing any field once the collider has joined the world
  // (see the top of this file): the shape and material are rebuilt from the
  // fields at the next step or query. Costs a shape build (for a mesh, its
  // tree over the triangles).
  void MarkChanged();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  ~Collider() override;

  struct Impl;
  Impl* impl() const { return impl_.get(); }

 protected:
  std::unique_ptr<Impl> impl_;
};

class BoxCollider : public Collider {
 public:
  Vec3 centre{0.0f};  // m, object coordinates
  Vec3 size{1.0f};    // m, full extents, times the object's scale
};

class SphereCollider : public Collider {
 public:
  Vec3 centre{0.0f};    // m, object coordinates
  float radius = 0.5f;  // m, times the object's largest scale
};

// A static triangle mesh (track surfaces, walls, ground). Keep pieces of
// bounded size (tens of metres): a ray or a car then meets only the pieces
// near it.
class MeshCollider : public Collider {
 public:
  std::vector<Vec3> vertices;           // m, object coordinates
  std::vector<std::uint32_t> indices;   // three per triangle
};

// A regular grid of heights over the object's x-z plane, centred on it.
class HeightFieldCollider : public Collider {
 public:
  int columns = 2;            // samples along x, >= 2
  int rows = 2;               // samples along z, >= 2
  float cell_size = 1.0f;     // m between samples
  std::vector<float> heights; // m, rows * columns, row-major (z major)
};

// ----------------------------------------------------------------- queries

struct RayHit {
  ObjectRef object;     // the collider's object
  Vec3 point{0.0f};     // m, world
  Vec3 normal{0.0f};    // unit, facing the ray's origin
  float distance = 0.0f;  // m from the origin
};

// ----------------------------------------------------------------- wheel

// A friction curve maps the magnitude of a slip to a force factor:
//   0 at slip 0, rising smoothly to extremum_value at extremum_slip, falling
//   (or rising) smoothly to asymptote_value at asymptote_slip, flat after it.
// The force is factor * stiffness * the wheel's load. The slips are defined
// in platform/physics_wheel.cpp (forward: 0 rolling, +1 the wheel's surface
// twice the ground speed, -1 locked; sideways: tangent of the slip angle).
// Shape: a parabola from (0,0) to the extremum (slope 2 * value / slip at 0,
// flat at the extremum), a smoothstep from the extremum to the asymptote.
struct FrictionCurve {
  float extremum_slip = 0.4f;    // slip (dimensionless) of the peak
  float extremum_value = 1.0f;   // force factor at the peak
  float asymptote_slip = 0.8f;   // slip from which the curve is flat
  float asymptote_value = 0.5f;  // force factor when sliding
  float stiffness = 1.0f;        // multiplies the whole curve, >= 0
  // The force factor of a slip (before stiffness and load).
  float Evaluate(float slip) const;
};

struct WheelContact {
  ObjectRef object;       // the ground
  std::string tag;        // the ground object's tag ("Tierra", "Asfalto", ...)
  Vec3 point{0.0f};       // m, world
  Vec3 normal{0.0f};      // unit, world
  Vec3 forward_dir{0.0f};   // unit, the wheel's heading on the ground plane
  Vec3 sideways_dir{0.0f};  // unit, to the right of forward_dir
  float force = 0.0f;          // suspension load, N
  float forward_slip = 0.0f;   // see physics_wheel.cpp: + wheel spins faster than the ground, -1 locked
  float sideways_slip = 0.0f;  // see physics_wheel.cpp: + the tyre slides toward sideways_dir (right)
};

// A wheel of a car: put it on a child object of the car's body, at the
// wheel's top suspension point. Every step it casts along the object's down
// axis for suspension_distance + radius, pushes the body with a spring and
// damper, and applies tyre forces from its two friction curves.
// Suspension: load = spring * (compression - target_position * travel) +
// the wheel's share of the body's weight (mass * g / its number of wheels)
// + damper * compression speed, never below 0; so a car at rest sits with its
// suspension at target_position. The object's scale is ignored. A wheel
// without a dynamic body above it only reports its ground contact.
class Wheel : public Script {
 public:
  float radius = 0.35f;               // m
  float mass = 20.0f;                 // kg, for the spin inertia
  float suspension_distance = 0.2f;   // m of travel
  float spring = 35000.0f;            // N/m
  float damper = 4500.0f;             // N s/m
  float target_position = 0.5f;       // rest point as a fraction of the travel, 0..1
  float motor_torque = 0.0f;          // N m at the wheel, positive drives forward
  float brake_torque = 0.0f;          // N m, >= 0
  float steer_angle = 0.0f;           // degrees about the object's up, positive right
  FrictionCurve forward_friction;
  FrictionCurve sideways_friction;
  int ray_layer_mask = -1;            // layers the suspension can stand on (triggers never)

  Wheel();

  float rpm() const { return rpm_; }  // spin, revolutions per minute, forward positive (rolling forward)
  bool grounded() const { return contact_.has_value(); }
  // The contact of the last step; false when in the air.
  bool GetGroundContact(WheelContact& out) const;
  // The wheel's centre in the world and its rotation (steer and spin).
  void GetWorldPose(Vec3& position, Quat& rotation) const;
  float compression() const { return compression_; }  // 0 = fully extended, 1 = fully compressed
  // What a visible wheel stands on now: the nearest hit of a ray from the
  // wheel object down its travel (suspension distance plus radius) on
  // `layer_mask`, its own car left out (a wheel stands on the ground, never
  // on its car). A plain query like PhysicsWorld::RayCast, apart from the
  // step's own suspension ray. `centre` and `rotation`: the wheel object's
  // world pose the ray started from.
  std::optional<RayHit> CastDown(Vec3& centre, Quat& rotation, int layer_mask = -1);

  void OnCreate() override;
  ~Wheel() override;

  struct Impl;

 private:
  friend class PhysicsWorld;
  void PrepareRay();              // where this step's ray goes
  void StepSuspension(float dt);  // ray and load
  void StepTyre(float dt);        // tyre forces and spin
  ScriptRef<RigidBody> body_;
  std::optional<WheelContact> contact_;
  float rpm_ = 0.0f;
  float spin_angle_ = 0.0f;   // degrees, for the visuals
  float compression_ = 0.0f;
  float last_length_ = -1.0f; // m, suspension length of the last step
  std::unique_ptr<Impl> impl_;
};

// ----------------------------------------------------------------- world

// The simulation, one per runtime, added before any scene or object with
// physics is built: rt.AddSystem(MakePhysicsWorld()). A body, collider or
// wheel made while there is none logs an error (once) and does nothing until
// a world is added; the world adopts such scripts at its first step.
// Each step: moves and changes are taken in (see the top of this file), the
// wheels act, Bullet moves the bodies one fixed step of `dt`, drag applies,
// poses go back to the objects, and the entries of the contacts that began
// are delivered.
class PhysicsWorld : public System {
 public:
  explicit PhysicsWorld(Vec3 gravity);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec3 gravity() const;  // m/s²
  void set_gravity(const Vec3& g);
  int body_count() const;      // bodies in the simulation now
  int collider_count() const;  // colliders in the simulation now

  // The nearest collider hit within `length` m on the layers of
  // `layer_mask`; triggers are never hit. `direction` need not be unit
  // length. Bullet's world ray test: costs what lies along the ray (a short
  // ray over a track about a microsecond; a long one crosses many pieces).
  std::optional<RayHit> RayCast(const Vec3& origin, const Vec3& direction, float length, int layer_mask = -1);
  // The world box around the colliders on `root` and below it, as they are
  // now (a body's colliders count with the whole body); none when none of
  // them is in the world. A ray that misses the box cannot hit any of them.
  // Walks the objects under `root` and their scripts (a few microseconds for
  // a car): to follow a car every step, its RigidBody::bounds() costs less.
  std::optional<Bounds> ColliderBounds(const Object& root);

  // The collision matrix: whether bodies and colliders on two layers meet
  // (symmetric). A change re-files every object of the world at the next
  // step or query. Bad layers (outside 0..31) are logged and ignored by a
  // set and answer false.
  void SetLayersCollide(int layer_a, int layer_b, bool collide);
  bool LayersCollide(int layer_a, int layer_b) const;

  void Attached(Runtime& runtime) override;
  void PhysicsStep(float step) override;

  struct Impl;
  Impl* impl() const { return impl_.get(); }

 private:
  std::unique_ptr<Impl> impl_;
};

std::unique_ptr<System> MakePhysicsWorld(Vec3 gravity = Vec3(0.0f, -9.81f, 0.0f));

}  // namespace rc
