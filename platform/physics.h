#pragma once
// Physics as scripts see it: rigid bodies, colliders, triggers, ray casts,
// layers, and our own wheel on top of the bodies.
//
// Units: metres, kilograms, seconds, newtons, newton-metres; angles in
// degrees at this level. Axes as everywhere (x right, y up, z forward).
//
// The PhysicsWorld system steps the simulation every physics tick (0.02 s)
// and then delivers trigger and collision entries to the scripts of the
// objects involved. A body or collider is a script on its object; it joins
// the world at its creation hook and leaves it when destroyed. The object's
// transform is the body's pose: the world writes it back after every step,
// and a script that moves the object teleports the body.
//
// Life cycle:
//   - Add the world to the runtime before any scene or object with physics is
//     built: rt.AddSystem(MakePhysicsWorld()). A body, collider or wheel made
//     while there is none logs an error (once) and does nothing until a world
//     is added; the world adopts such scripts at its first step.
//   - Scripts join and leave with their enable/disable hooks (an inactive
//     object, a disabled script, or a destroyed one is not in the world).
//   - Field values (sizes, mass, flags, friction...) are read at the next
//     physics step or query, so set them right after AddScript. A collider's
//     shape is rebuilt when its fields change; for mesh vertices or heights
//     edited in place, call MarkChanged().
//   - Shapes use their object's scale as it was when the shape was built.
//   - Static colliders and triggers follow their objects when a script moves
//     them, within a few steps (a track's many static pieces are checked in
//     turns), then at every step while they keep moving. Anything that moves
//     all the time should be a kinematic body.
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

// ----------------------------------------------------------------- layers

// Layers 0..31 (an object's layer); which pairs collide is a symmetric matrix,
// all pairs on by default. Ray casts take a mask of layers (bit n = layer n);
// -1 is every layer, -513 every layer but 9. The matrix belongs to the
// physics world of the current runtime (without one, a set logs an error and
// LayersCollide answers true). A body's layer is its own object's layer.
void SetLayersCollide(int layer_a, int layer_b, bool collide);
bool LayersCollide(int layer_a, int layer_b);

// ----------------------------------------------------------------- bodies

enum class VelocityChange { Force, Impulse, VelocityChange };

// A dynamic (or kinematic) body: the object's colliders and those of its
// descendants without a body of their own make up its shape (box and sphere
// colliders; mesh and height-field colliders are always static). Its mass is
// spread over them by volume; the centre of mass defaults to their volume
// centre until set, and the inertia is theirs about it (principal axes taken
// as the object's axes). Without colliders it has a small spherical inertia
// and collides with nothing. A disabled body leaves the world; its colliders
// then stay behind as static colliders.
class RigidBody : public Script {
 public:
  float mass = 1.0f;           // kg
  float drag = 0.0f;           // velocity shrinks by 1 / (1 + drag * step) each step
  float angular_drag = 0.05f;  // the same for the spin
  bool kinematic = false;      // moved only by its object's transform
  bool use_gravity = true;

  RigidBody();

  Vec3 velocity() const;  // m/s, world
  void set_velocity(const Vec3& v);
  Vec3 angular_velocity() const;  // rad/s, world
  void set_angular_velocity(const Vec3& w);
  // Centre of mass in the object's own coordinates.
  Vec3 centre_of_mass() const;
  void set_centre_of_mass(const Vec3& local);
  // Force/Impulse scale with the mass; VelocityChange adds to the velocity
  // whatever the mass. A Force acts during the next physics step; the others
  // change the velocity at once. Kinematic bodies ignore all three.
  void AddForce(const Vec3& v, VelocityChange mode = VelocityChange::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& world_point, VelocityChange mode = VelocityChange::Force);
  void AddTorque(const Vec3& torque, VelocityChange mode = VelocityChange::Force);
  // Velocity of the body at a world point (linear plus spin).
  Vec3 PointVelocity(const Vec3& world_point) const;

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

// Shared by every collider. A trigger reports entries but does not push.
class Collider : public Script {
 public:
  bool is_trigger = false;
  float friction = 0.6f;      // contact friction; two surfaces use the mean of theirs
  float bounciness = 0.0f;    // restitution 0..1, combined the same way

  Collider();

  // Rebuild the shape at the next step (after editing mesh vertices or
  // heights in place; other field changes are noticed by themselves).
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
  Vec3 centre{0.0f};  // object coordinates
  Vec3 size{1.0f};    // full extents, metres, scaled by the object's scale
};

class SphereCollider : public Collider {
 public:
  Vec3 centre{0.0f};
  float radius = 0.5f;
};

// A static triangle mesh (track surfaces, walls, ground).
class MeshCollider : public Collider {
 public:
  std::vector<Vec3> vertices;           // object coordinates
  std::vector<std::uint32_t> indices;   // three per triangle
};

// A regular grid of heights over the object's x-z plane, centred on it.
class HeightFieldCollider : public Collider {
 public:
  int columns = 2;            // samples along x
  int rows = 2;               // samples along z
  float cell_size = 1.0f;     // metres between samples
  std::vector<float> heights; // rows * columns, row-major (z major)
};

// ----------------------------------------------------------------- queries

struct RayHit {
  ObjectRef object;  // the collider's object
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
};

// The nearest non-trigger collider hit within `length` on the given layers
// (direction need not be unit length; normal faces the ray's origin).
std::optional<RayHit> RayCast(const Vec3& origin, const Vec3& direction, float length, int layer_mask = -1);

// The world box around the colliders on `root` and below it, as ray casts
// see them at this moment (a body's colliders count with the whole body);
// none when none of them is in the world. A ray that misses the box cannot
// hit any of them.
struct Bounds {
  Vec3 min{0.0f}, max{0.0f};
};
std::optional<Bounds> ColliderBounds(const Object& root);
// Physics steps taken by the current world: what ray casts see changes only
// from one step (or one frame) to the next.
std::uint64_t PhysicsStepCount();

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
  float extremum_slip = 0.4f;
  float extremum_value = 1.0f;
  float asymptote_slip = 0.8f;
  float asymptote_value = 0.5f;
  float stiffness = 1.0f;
  // The force factor of a slip (before stiffness and load).
  float Evaluate(float slip) const;
};

struct WheelContact {
  ObjectRef object;       // the ground
  std::string tag;        // the ground object's tag ("Tierra", "Asfalto", ...)
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  Vec3 forward_dir{0.0f};
  Vec3 sideways_dir{0.0f};
  float force = 0.0f;          // suspension load, N
  float forward_slip = 0.0f;   // see physics_wheel.cpp: + wheel spins faster than the ground, -1 locked
  float sideways_slip = 0.0f;  // see physics_wheel.cpp: + the tyre slides toward sideways_dir (right)
};

// A wheel of a car: put it on a child object of the car's body, at the
// wheel's top suspension point. It casts along the object's down axis for
// suspension_distance + radius every step, pushes the body with a spring and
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
  float target_position = 0.5f;       // rest point as a fraction of the travel
  float motor_torque = 0.0f;          // N m, positive drives forward
  float brake_torque = 0.0f;          // N m, >= 0
  float steer_angle = 0.0f;           // degrees about the object's up, positive right
  FrictionCurve forward_friction;
  FrictionCurve sideways_friction;
  int ray_layer_mask = -513;          // what the suspension can stand on

  Wheel();

  float rpm() const { return rpm_; }  // spin, revolutions per minute, forward positive (rolling forward)
  bool grounded() const { return contact_.has_value(); }
  // The contact of the last step; false when in the air.
  bool GetGroundContact(WheelContact& out) const;
  // The wheel's centre in the world and its rotation (steer and spin).
  void GetWorldPose(Vec3& position, Quat& rotation) const;
  float compression() const { return compression_; }  // 0 = fully extended, 1 = fully compressed
  // The nearest hit of a ray from the wheel's centre down its travel
  // (suspension distance plus radius) on `layer_mask`, the wheel's own car
  // included, from where the wheel is now: what a visible wheel stands on.
  // The coming step's suspension ray starts from the same pose, so the step
  // takes its answer from this cast when nothing has moved in between.
  // `centre` and `rotation`: the wheel object's world pose the ray started from.
  std::optional<RayHit> CastDown(Vec3& centre, Quat& rotation, int layer_mask = -1);

  void OnCreate() override;
  ~Wheel() override;

  // Called by the world once per physics step, before the body is integrated
  // (the world runs the suspension of every wheel first, then the tyres).
  void Step(float dt);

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
  float last_length_ = -1.0f; // suspension length of the last step
  std::unique_ptr<Impl> impl_;
};

// ----------------------------------------------------------------- world

// The simulation. Registered with the runtime as a system:
// Runtime::AddSystem(MakePhysicsWorld()); scripts reach it with
// Runtime::Current().GetSystem<PhysicsWorld>().
// Each step: shapes and settings are brought up to date, moved objects
// teleport their bodies, the wheels act, the bodies move one fixed step of
// `dt`, drag applies, poses go back to the objects, and the entries of the
// contacts that began are delivered.
class PhysicsWorld : public System {
 public:
  explicit PhysicsWorld(Vec3 gravity);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec3 gravity() const;
  void set_gravity(const Vec3& g);
  int body_count() const;      // bodies in the simulation now
  int collider_count() const;  // colliders in the simulation now

  void PhysicsStep(float step) override;
  void SceneUnloading() override;

  struct Impl;
  Impl* impl() const { return impl_.get(); }

 private:
  std::unique_ptr<Impl> impl_;
};

std::unique_ptr<System> MakePhysicsWorld(Vec3 gravity = Vec3(0.0f, -9.81f, 0.0f));

}  // namespace rc
