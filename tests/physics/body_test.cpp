// Bodies, colliders, triggers, contacts, layers and ray casts, each in a
// small scene-free set-up: a runtime with a physics world, objects made with
// CreateObject, frames of 1/60 s (physics steps of 0.02 s).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/game.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics.h"

namespace rc {
namespace {

// Counts the entries its object receives.
class EntryLog : public Script {
 public:
  // Both hooks store a copy of the entry, in order of arrival, so a test can count the entries and
  // read them many steps after the event.
  void OnTriggerEntry(const TriggerEntry& e) override { triggers.push_back(e); }
  void OnCollisionEntry(const CollisionEntry& e) override { collisions.push_back(e); }
  std::vector<TriggerEntry> triggers;
  std::vector<CollisionEntry> collisions;
};

// A runtime of its own for a table row: a physics world, one step a frame.
void OneStepPerFrame(Runtime& rt) {
  rt.AddSystem(MakePhysicsWorld());
  // With a frame as long as the physics step, RunFrames(n) runs n steps. At 1/60 s a frame, 120
  // frames would make only 100 steps.
  rt.set_frame_time(0.02f);
}

class PhysicsTest : public ::testing::Test {
 protected:
  // The world is looked up the way scripts find it. The pointer is borrowed from rt and is good
  // for as long as the fixture lives.
  PhysicsTest() {
    rt.AddSystem(MakePhysicsWorld());
    world = rt.GetSystem<PhysicsWorld>();
  }
  // One physics step per frame, so steps can be counted.
  void Steps(int n) {
    rt.set_frame_time(0.02f);
    rt.RunFrames(n);
  }
  // Without a body the box is a static obstacle and mass goes unused. The size is set after
  // AddScript has returned, which FieldsSetAfterAddScriptAreUsed shows to be early enough.
  Object& Box(const std::string& name, const Vec3& position, const Vec3& size, bool body, float mass = 1.0f) {
    Object& o = rt.CreateObject(name);
    o.set_position(position);
    if (body) o.AddScript<RigidBody>().mass = mass;
    o.AddScript<BoxCollider>().size = size;
    return o;
  }
  // y is the height of the top surface, not of the centre: the slab is 1 thick, so y 0 puts its
  // centre at -0.5.
  Object& Floor(float y = 0.0f) { return Box("Floor", Vec3(0, y - 0.5f, 0), Vec3(100, 1, 100), false); }
  Runtime rt;
  PhysicsWorld* world = nullptr;
};

// ---------------------------------------------------------------- bodies

TEST_F(PhysicsTest, WorldIsASystemScriptsCanFind) {
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(rt.GetSystem<PhysicsWorld>(), world);
  EXPECT_FLOAT_EQ(world->gravity().y, -9.81f);
}

TEST_F(PhysicsTest, BodyFallsAndRestsOnAStaticBox) {
  Floor();
  Object& box = Box("Crate", Vec3(0, 3, 0), Vec3(1), true, 10.0f);
  // Three seconds. The 2.5 m drop takes about 0.7 s, which leaves more than two seconds for the
  // crate to settle before its height and speed are read.
  Steps(150);
  EXPECT_NEAR(box.position().y, 0.5f, 0.03f);
  EXPECT_LT(glm::length(box.GetScript<RigidBody>()->velocity()), 0.05f);
  // The floor has a collider but no RigidBody, so it counts as a collider and not as a body.
  EXPECT_EQ(world->body_count(), 1);
  EXPECT_EQ(world->collider_count(), 2);
}

TEST_F(PhysicsTest, DragShrinksVelocityByTheRule) {
  struct Row {
    float drag;
    int steps;
    const char* why;
  };
  const Row rows[] = {
      {0.0f, 10, "no drag keeps the speed"},
      {0.5f, 1, "one step: 1 / (1 + 0.5 * 0.02)"},
      {2.0f, 50, "drag 2 (the finish) for a second"},
  };
  for (const Row& row : rows) {
    Object& o = rt.CreateObject("Puck");
    RigidBody& rb = o.AddScript<RigidBody>();
    rb.use_gravity = false;
    rb.drag = row.drag;
    rb.angular_drag = row.drag;
    o.AddScript<SphereCollider>();
    rb.set_velocity(Vec3(10, 0, 0));
    rb.set_angular_velocity(Vec3(0, 2, 0));
    Steps(row.steps);
    // Each step divides the speed by 1 + drag * 0.02. With drag 2 that is 1.04, and over 50 steps
    // the factor is about 0.141, so 10 m/s falls to about 1.41. Gravity is off, so nothing but
    // drag acts on the puck.
    const float factor = std::pow(1.0f / (1.0f + row.drag * 0.02f), static_cast<float>(row.steps));
    EXPECT_NEAR(rb.velocity().x, 10.0f * factor, 1e-3f) << row.why;
    EXPECT_NEAR(rb.angular_velocity().y, 2.0f * factor, 1e-3f) << row.why;
    // Every row puts its puck at the origin. The step after Destroy lets the old one go before the
    // next appears, so that the two do not push each other apart.
    rt.Destroy(o);
    Steps(1);
  }
}

TEST_F(PhysicsTest, VelocityChangeIsIndependentOfMassAndImpulseIsNot) {
  struct Row {
    float mass;
    const char* why;
  };
  const Row rows[] = {{1.0f, "light"}, {1200.0f, "a car"}, {0.05f, "very light"}};
  for (const Row& row : rows) {
    Object& o = rt.CreateObject("Puck");
    RigidBody& rb = o.AddScript<RigidBody>();
    rb.mass = row.mass;
    rb.use_gravity = false;
    o.AddScript<SphereCollider>();
    // Both modes used here change the velocity at once, so it is read back without a step in
    // between.
    rb.AddForce(Vec3(0, 0, 3), VelocityChange::VelocityChange);
    EXPECT_NEAR(rb.velocity().z, 3.0f, 1e-4f) << row.why;
    rb.AddForce(Vec3(0, 0, 6), VelocityChange::Impulse);
    // An impulse is divided by the mass: 6 adds 0.005 m/s to the 1200 kg body and 120 m/s to the
    // 0.05 kg one. The tolerance grows with that change, because a fixed one would be too tight
    // for the light body.
    EXPECT_NEAR(rb.velocity().z, 3.0f + 6.0f / row.mass, 1e-3f * (1.0f + 6.0f / row.mass)) << row.why;
    rt.Destroy(o);
    Steps(1);
  }
}

TEST_F(PhysicsTest, ForceActsOverTheNextStep) {
  Object& o = rt.CreateObject("Puck");
  RigidBody& rb = o.AddScript<RigidBody>();
  rb.mass = 4.0f;
  rb.use_gravity = false;
  o.AddScript<SphereCollider>();
  rb.AddForce(Vec3(8, 0, 0));  // 2 m/s^2 for one step
  // Still zero: a plain force waits for the step, unlike the two modes of the previous test. The
  // step then adds 8 / 4 * 0.02 = 0.04 m/s.
  EXPECT_FLOAT_EQ(rb.velocity().x, 0.0f);
  Steps(1);
  EXPECT_NEAR(rb.velocity().x, 2.0f * 0.02f, 1e-5f);
}

TEST_F(PhysicsTest, PointVelocityAddsTheSpin) {
  Object& o = rt.CreateObject("Wheel");
  RigidBody& rb = o.AddScript<RigidBody>();
  rb.use_gravity = false;
  o.AddScript<SphereCollider>();
  rb.set_angular_velocity(Vec3(0, 1, 0));  // about +y: +z turns toward +x
  // Spin cross offset: (0, 1, 0) x (0, 0, 1) = (1, 0, 0). The body itself stands still, so all of
  // the point's velocity comes from the spin.
  const Vec3 v = rb.PointVelocity(Vec3(0, 0, 1));
  EXPECT_NEAR(v.x, 1.0f, 1e-5f);
  EXPECT_NEAR(v.z, 0.0f, 1e-5f);
}

TEST_F(PhysicsTest, CentreOfMassChangeKeepsTheObjectOrigin) {
  Object& o = rt.CreateObject("Car");
  o.set_position(Vec3(1, 2, 3));
  RigidBody& rb = o.AddScript<RigidBody>();
  rb.use_gravity = false;
  // Angular drag would slow the spin, and the body would fall short of the exact half turn checked
  // at the end.
  rb.angular_drag = 0.0f;
  BoxCollider& box = o.AddScript<BoxCollider>();
  box.size = Vec3(2, 1, 4);
  box.centre = Vec3(0, 0.5f, 0);
  EXPECT_NEAR(rb.centre_of_mass().y, 0.5f, 1e-5f) << "defaults to the colliders' centre";
  // Moves the balance point and must leave the object where it is. Bullet keeps a body's transform
  // at its centre of mass, so the offset from there to the object's origin has to change along
  // with it.
  rb.set_centre_of_mass(Vec3(0, -0.5f, 0.25f));
  EXPECT_EQ(rb.centre_of_mass(), Vec3(0, -0.5f, 0.25f));
  Steps(5);
  EXPECT_NEAR(glm::length(o.position() - Vec3(1, 2, 3)), 0.0f, 1e-4f) << "the object did not move";
  // Spinning about the centre of mass swings the origin around it.
  rb.set_angular_velocity(Vec3(0, 0, 3.14159265f));  // half a turn per second about z
  Steps(50);
  // The centre of mass stays put at (1, 1.5, 3.25); the origin, 0.5 above it
  // and 0.25 behind, ends half a turn about z later 0.5 below it.
  EXPECT_NEAR(glm::length(o.position() - Vec3(1, 1.0f, 3.0f)), 0.0f, 0.01f);
}

TEST_F(PhysicsTest, ScriptThatMovesTheObjectTeleportsTheBody) {
  Floor();
  Object& box = Box("Crate", Vec3(0, 0.5f, 0), Vec3(1), true);
  Steps(10);
  box.set_position(Vec3(20, 5, 0));
  Steps(1);
  EXPECT_NEAR(box.position().x, 20.0f, 1e-3f);
  // One step of gravity from rest lowers the crate by about 4 mm. A height above 4.9 therefore
  // shows that the body went along to the new place instead of pulling the object back to the old
  // one.
  EXPECT_GT(box.position().y, 4.9f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsObjectAndPushes) {
  Floor();
  Object& pusher = Box("Pusher", Vec3(-3, 1, 0), Vec3(1, 2, 3), true);
  pusher.GetScript<RigidBody>()->kinematic = true;
  Object& crate = Box("Crate", Vec3(0, 0.5f, 0), Vec3(1), true);
  Steps(5);
  for (int i = 0; i < 100; ++i) {
    // 0.04 m in a 0.02 s step is 2 m/s. The pusher's front face starts 2 m short of the crate,
    // reaches it after about 50 steps, and the pusher ends at -3 + 100 * 0.04 = 1.
    pusher.set_position(pusher.position() + Vec3(0.04f, 0, 0));  // 2 m/s
    Steps(1);
  }
  EXPECT_NEAR(pusher.position().x, 1.0f, 1e-3f) << "kinematic: only the script moves it";
  // The pusher's front face ends at 1.5, so a crate still lying against it would have its centre
  // near 2. The limit of 1.2 leaves room for it to tip or turn.
  EXPECT_GT(crate.position().x, 1.2f) << "and it pushed the crate";
}

TEST_F(PhysicsTest, BodyMadeOfChildCollidersAndTheirOffsets) {
  Floor();
  Object& root = rt.CreateObject("Dumbbell");
  root.set_position(Vec3(0, 3, 0));
  RigidBody& rb = root.AddScript<RigidBody>();
  rb.mass = 2.0f;
  for (float x : {-1.0f, 1.0f}) {
    // The root has the body but no collider of its own; the shape comes from the two children.
    // With spheres of equal size at x -1 and 1, the centre of mass falls midway between them.
    Object& end = rt.CreateObject("End", &root);
    end.set_local_position(Vec3(x, 0, 0));
    end.AddScript<SphereCollider>().radius = 0.25f;
  }
  Steps(100);
  EXPECT_NEAR(root.position().y, 0.25f, 0.02f) << "rests on the two spheres";
  EXPECT_NEAR(rb.centre_of_mass().x, 0.0f, 1e-5f);
}

// ---------------------------------------------------------------- contacts

TEST_F(PhysicsTest, CollisionEntryReachesBothObjectsOncePerImpact) {
  Object& floor = Floor();
  EntryLog& floor_log = floor.AddScript<EntryLog>();
  Object& box = Box("Crate", Vec3(0, 2.5f, 0), Vec3(1), true);
  EntryLog& box_log = box.AddScript<EntryLog>();
  Steps(120);  // falls, lands, rests on the floor for a good while
  // Exactly one entry, although the contact lasts for many steps: resting does not report again.
  // The sizes are asserted because the first elements are read below.
  ASSERT_EQ(box_log.collisions.size(), 1u);
  ASSERT_EQ(floor_log.collisions.size(), 1u);
  const CollisionEntry& c = box_log.collisions[0];
  // Each object gets the impact from its own side: other names the opposite object, and the
  // relative velocity and the normal have opposite signs in the two entries.
  EXPECT_EQ(c.other, floor.ref());
  EXPECT_EQ(floor_log.collisions[0].other, box.ref());
  // Falling 2 m: about 6.3 m/s down relative to the floor, just before the hit.
  EXPECT_NEAR(c.relative_velocity.y, -std::sqrt(2.0f * 9.81f * 2.0f), 0.4f);
  EXPECT_NEAR(floor_log.collisions[0].relative_velocity.y, -c.relative_velocity.y, 1e-4f);
  EXPECT_GT(c.normal.y, 0.9f) << "points from the floor toward the box";
  EXPECT_LT(floor_log.collisions[0].normal.y, -0.9f);
  // Lifted off and dropped again: a second impact.
  box.set_position(Vec3(0, 2.5f, 0));
  // The jump upward broke the contact, so touching the floor again counts as a new one.
  Steps(120);
  EXPECT_EQ(box_log.collisions.size(), 2u);
}

TEST_F(PhysicsTest, AMovingBodyMeetsWallsAheadAndBehindAtAnySpeed) {
  // A crate slides along x (no gravity) between two walls; its broadphase box
  // is moved only now and then, so every speed and a turn-about must still
  // meet the wall instead of passing through it.
  struct Row {
    float speed;
    int reverse_at;  // step at which the velocity turns round (-1: never)
    const char* why;
  };
  const Row rows[] = {
      {2.0f, -1, "slow"},
      {12.0f, -1, "a car's pace"},
      {45.0f, -1, "the fastest cars"},
      {20.0f, 5, "turned round on the way: the wall behind"},
  };
  for (const Row& row : rows) {
    Runtime local;
    // A runtime for each row keeps the walls and the crate of one speed out of the next.
    OneStepPerFrame(local);
    Object& ahead = local.CreateObject("Ahead");
    ahead.set_position(Vec3(8.0f, 0.0f, 0.0f));
    ahead.AddScript<BoxCollider>().size = Vec3(1.0f, 4.0f, 4.0f);
    Object& behind = local.CreateObject("Behind");
    behind.set_position(Vec3(-8.0f, 0.0f, 0.0f));
    behind.AddScript<BoxCollider>().size = Vec3(1.0f, 4.0f, 4.0f);
    Object& crate = local.CreateObject("Crate");
    RigidBody& body = crate.AddScript<RigidBody>();
    body.use_gravity = false;
    crate.AddScript<BoxCollider>().size = Vec3(1.0f);
    EntryLog& log = crate.AddScript<EntryLog>();
    local.RunFrames(1);
    body.set_velocity(Vec3(row.speed, 0.0f, 0.0f));
    const Object& target = row.reverse_at >= 0 ? behind : ahead;
    // The crate's face is 7 m from the wall's, which the slowest row covers in 3.5 s, or 175
    // steps; 400 is a limit for a run that never hits.
    for (int step = 0; step < 400 && log.collisions.empty(); ++step) {
      // At 20 m/s the crate has gone 5 * 0.4 = 2 m when it turns round. A reverse_at of -1 matches
      // no step, since step counts from 0.
      if (step == row.reverse_at) body.set_velocity(Vec3(-row.speed, 0.0f, 0.0f));
      local.RunFrames(1);
    }
    ASSERT_FALSE(log.collisions.empty()) << row.why;
    EXPECT_EQ(log.collisions[0].other, target.ref()) << row.why;
    local.RunFrames(5);
    // The wall faces are at 7.5 and the crate is 0.5 deep on each side, so it should stop with its
    // centre near 7; 7.6 allows for some overlap. The fastest row moves 0.9 m a step, nearly the
    // wall's whole thickness.
    EXPECT_LT(std::abs(crate.position().x), 7.6f) << "stopped at the wall, not through it: " << row.why;
  }
}

// Moves a piece (through `move`) in its physics tick, once, and casts down
// at once: what the script sees right after its own move.
class Mover : public Script {
 public:
  // A plain function pointer, which the test's lambdas convert to because they capture nothing. It
  // and the two object pointers are borrowed and must be set before the first physics tick, which
  // uses them unchecked.
  void (*move)(Object& piece, Object& parent) = nullptr;
  Object* piece = nullptr;
  Object* parent = nullptr;
  float look_x = 0.0f;
  std::optional<RayHit> seen;
  bool done = false;
  void OnPhysicsTick() override {
    if (done) return;
    // Set before the move, so that later ticks neither move the piece again nor overwrite the
    // first answer in seen.
    done = true;
    move(*piece, *parent);
    seen = runtime().GetSystem<PhysicsWorld>()->RayCast(Vec3(look_x, 5.0f, 0.0f), Vec3(0, -1, 0), 10.0f);
  }
};

TEST_F(PhysicsTest, AStaticColliderMovedByAScriptIsHitAtTheNextQuery) {
  // However its transform is written (its own, its parent's, by values or
  // as the same values), the very next ray meets it where it is, among many
  // pieces that stayed put, and so does the step after.
  struct Row {
    const char* why;
    void (*move)(Object& piece, Object& parent);
    float expect_x;  // where the piece ends up
  };
  // The piece starts at local x 2 under a stand at the origin. Moving the stand to -6 puts it at
  // -4, half a turn at -2, and a scale of 3 along x at 6.
  const Row rows[] = {
      {"its own position", [](Object& p, Object&) { p.set_local_position(Vec3(5.0f, 0.0f, 0.0f)); }, 5.0f},
      {"its parent's position", [](Object&, Object& q) { q.set_local_position(Vec3(-6.0f, 0.0f, 0.0f)); }, -4.0f},
      {"its parent turned half round", [](Object&, Object& q) { q.set_local_rotation(YawToQuat(180.0f)); }, -2.0f},
      {"its parent scaled", [](Object&, Object& q) { q.set_local_scale(Vec3(3.0f, 1.0f, 1.0f)); }, 6.0f},
      {"its world position", [](Object& p, Object&) { p.set_position(Vec3(7.0f, 0.0f, 0.0f)); }, 7.0f},
      {"put under another parent", [](Object& p, Object& q) {
         Object& other = q.runtime().CreateObject("Other");
         other.set_position(Vec3(0.0f, 0.0f, 0.0f));
         // With false the piece keeps its local position, 2 from its new parent. It is at x 2 at
         // first and goes to -9 + 2 = -7 when the parent moves, so that late move of the parent
         // has to be noticed as well.
         p.SetParent(&other, false);
         other.set_position(Vec3(-9.0f, 0.0f, 0.0f));
       }, -7.0f},
      {"the same values again", [](Object& p, Object&) { p.set_local_position(p.local_position()); }, 2.0f},
  };
  for (const Row& row : rows) {
    Runtime local;
    OneStepPerFrame(local);
    PhysicsWorld& w = *local.GetSystem<PhysicsWorld>();
    Object& parent = local.CreateObject("Stand");
    // The posts stand in a line at z 30, well clear of the rays, which are cast at z 0. They share
    // the piece's parent, so rows that move the stand move all of them too.
    for (int i = 0; i < 40; ++i) {
      Object& other = local.CreateObject("Post", &parent);
      other.set_local_position(Vec3(-40.0f + 2.0f * static_cast<float>(i), 0.0f, 30.0f));
      other.AddScript<BoxCollider>().size = Vec3(0.5f);
    }
    Object& piece = local.CreateObject("Piece", &parent);
    piece.set_local_position(Vec3(2.0f, 0.0f, 0.0f));
    piece.AddScript<BoxCollider>().size = Vec3(1.0f);
    local.RunFrames(60);
    // Asks for the piece itself, so a hit on anything else counts as not seen.
    auto seen_at = [&](float x) {
      const std::optional<RayHit> h = w.RayCast(Vec3(x, 5.0f, 0.0f), Vec3(0, -1, 0), 10.0f);
      return h && h->object == piece.ref();
    };
    ASSERT_TRUE(seen_at(2.0f)) << row.why;

    // Moved from outside the frame: the next query.
    row.move(piece, parent);
    EXPECT_TRUE(seen_at(row.expect_x)) << row.why;
    // The row that writes the same values leaves the piece at 2, where it must still be found.
    if (row.expect_x != 2.0f) {
      EXPECT_FALSE(seen_at(2.0f)) << "not left behind: " << row.why;
    }
    local.RunFrames(1);
    EXPECT_TRUE(seen_at(row.expect_x)) << "after a step: " << row.why;
  }
  for (const Row& row : rows) {
    // Moved by a script, which casts right after its own move.
    Runtime local;
    OneStepPerFrame(local);
    Object& parent = local.CreateObject("Stand");
    Object& piece = local.CreateObject("Piece", &parent);
    piece.set_local_position(Vec3(2.0f, 0.0f, 0.0f));
    piece.AddScript<BoxCollider>().size = Vec3(1.0f);
    local.RunFrames(30);
    // Created after the world has settled, with its fields set before the next frame. That frame
    // holds a single step, so the answer in seen comes from inside the very tick that made the
    // move.
    Mover& m = local.CreateObject("Mover").AddScript<Mover>();
    m.move = row.move;
    m.piece = &piece;
    m.parent = &parent;
    m.look_x = row.expect_x;
    local.RunFrames(1);
    ASSERT_TRUE(m.done) << row.why;
    EXPECT_TRUE(m.seen && m.seen->object == piece.ref()) << "in the script's own tick: " << row.why;
  }
}

TEST_F(PhysicsTest, TriggerEntryReachesBothOnceAndNeverPushes) {
  struct Row {
    bool trigger_moves;
    const char* why;
  };
  const Row rows[] = {
      {false, "a static trigger (a checkpoint) entered by a falling body"},
      {true, "a kinematic body carrying... a body passing through a trigger moved by a script"},
  };
  for (const Row& row : rows) {
    Runtime local;
    OneStepPerFrame(local);
    Object& gate = local.CreateObject("Checkpoint");
    gate.set_position(Vec3(0, 0, 0));
    BoxCollider& zone = gate.AddScript<BoxCollider>();
    // The zone reaches from -0.5 to 0.5 in height and the ball has a radius of 0.3. In the moving
    // row the gate rises 0.05 a step, meets the ball at y 3 after about 44 steps and has passed it
    // after about 76, well within the 120.
    zone.size = Vec3(4, 1, 4);
    zone.is_trigger = true;
    EntryLog& gate_log = gate.AddScript<EntryLog>();
    Object& ball = local.CreateObject("Ball");
    ball.set_tag("Player");
    ball.set_position(Vec3(0, 3, 0));
    RigidBody& rb = ball.AddScript<RigidBody>();
    // Without gravity the ball hangs still at y 3, so any change in its height at the end could
    // only come from the trigger pushing it.
    if (row.trigger_moves) rb.use_gravity = false;
    ball.AddScript<SphereCollider>().radius = 0.3f;
    EntryLog& ball_log = ball.AddScript<EntryLog>();
    for (int i = 0; i < 120; ++i) {
      if (row.trigger_moves) gate.set_position(gate.position() + Vec3(0, 0.05f, 0));  // rises through the ball
      local.RunFrames(1);
    }
    ASSERT_EQ(gate_log.triggers.size(), 1u) << row.why;
    ASSERT_EQ(ball_log.triggers.size(), 1u) << row.why;
    EXPECT_EQ(gate_log.triggers[0].other, ball.ref()) << row.why;
    EXPECT_EQ(ball_log.triggers[0].other, gate.ref()) << row.why;
    EXPECT_TRUE(gate_log.collisions.empty()) << row.why;
    if (!row.trigger_moves) {
      // Free fall for 2.4 s is about 28 m, so a ball that was not held up is far below this limit.
      EXPECT_LT(ball.position().y, -5.0f) << "fell straight through: " << row.why;
    } else {
      EXPECT_NEAR(ball.position().y, 3.0f, 1e-3f) << "not pushed: " << row.why;
    }
  }
}

TEST_F(PhysicsTest, TriggerSwitchedOffAndOnReportsAgain) {
  Object& gate = rt.CreateObject("Checkpoint");
  BoxCollider& zone = gate.AddScript<BoxCollider>();
  zone.size = Vec3(4, 4, 4);
  zone.is_trigger = true;
  EntryLog& log = gate.AddScript<EntryLog>();
  Object& ball = rt.CreateObject("Ball");
  ball.AddScript<RigidBody>().use_gravity = false;
  ball.AddScript<SphereCollider>();
  Steps(5);
  EXPECT_EQ(log.triggers.size(), 1u) << "the ball starts inside";
  // Switching the object off ends the overlap. The steps in between let the world see that, so the
  // same ball counts as a new entry afterwards.
  gate.SetActive(false);
  Steps(5);
  gate.SetActive(true);
  Steps(5);
  EXPECT_EQ(log.triggers.size(), 2u) << "switched on with the ball inside: entered again";
}

TEST_F(PhysicsTest, TwoStaticThingsNeverMeet) {
  Object& gate = rt.CreateObject("Zone");
  BoxCollider& zone = gate.AddScript<BoxCollider>();
  zone.size = Vec3(4, 4, 4);
  zone.is_trigger = true;
  EntryLog& log = gate.AddScript<EntryLog>();
  // The wall stands in the middle of the zone, so the two do overlap. Neither has a RigidBody, and
  // such a pair is not reported.
  Box("Wall", Vec3(0), Vec3(1), false);
  Steps(5);
  EXPECT_TRUE(log.triggers.empty());
}

// ---------------------------------------------------------------- layers and rays

TEST_F(PhysicsTest, LayerMatrixDisablesAPair) {
  Floor().set_layer(0);
  struct Row {
    int layer;
    bool collide;
    const char* why;
  };
  const Row rows[] = {
      {0, true, "default: everything collides"},
      {12, false, "12 and 0 switched off: falls through the floor"},
      {13, true, "13 untouched"},
  };
  // Set in one order and read back in both, and changed before the boxes exist, so each row starts
  // under the rule it tests.
  world->SetLayersCollide(12, 0, false);
  EXPECT_FALSE(world->LayersCollide(0, 12));
  EXPECT_FALSE(world->LayersCollide(12, 0)) << "symmetric";
  EXPECT_TRUE(world->LayersCollide(13, 0));
  for (const Row& row : rows) {
    Object& box = Box("Crate", Vec3(0, 1, 0), Vec3(1), true);
    box.set_layer(row.layer);
    // 1.2 s is enough for a free fall of about 7 m, which takes a box that misses the floor well
    // below -2. One that lands has just 0.5 m to fall.
    Steps(60);
    if (row.collide) {
      EXPECT_NEAR(box.position().y, 0.5f, 0.05f) << row.why;
    } else {
      EXPECT_LT(box.position().y, -2.0f) << row.why;
    }
    rt.Destroy(box);
    Steps(1);
  }
  world->SetLayersCollide(12, 0, true);
  EXPECT_TRUE(world->LayersCollide(0, 12));
}

TEST_F(PhysicsTest, RayCastHitsTheNearestOnTheMaskedLayers) {
  Object& floor = Floor();
  floor.set_layer(0);
  Object& car = Box("Car", Vec3(0, 1, 5), Vec3(2, 2, 2), false);
  car.set_layer(9);
  Object& zone = Box("Zone", Vec3(0, 1, 2), Vec3(2, 2, 1), false);
  // The zone's near face is at z 1.5, in front of the car's at 4, so a ray that did not skip
  // triggers would stop at the zone.
  zone.GetScript<BoxCollider>()->is_trigger = true;
  struct Row {
    Vec3 origin, direction;
    float length;
    // One bit for each layer: -1 has them all set, and -513 is all of them except bit 9 (512).
    int mask;
    const char* expect;  // object name, "" for no hit
    float distance;
    const char* why;
  };
  const Row rows[] = {
      {{0, 1, 0}, {0, 0, 1}, 20, -1, "Car", 4.0f, "all layers: the car's face at z 4; the trigger is skipped"},
      {{0, 1, 0}, {0, 0, 1}, 20, -513, "", 0.0f, "-513: layer 9 (the car) is skipped, nothing behind"},
      {{0, 1, 0}, {0, 0, 1}, 3.5f, -1, "", 0.0f, "too short"},
      {{0, 5, 0}, {0, -2, 0}, 10, -513, "Floor", 5.0f, "down onto the floor; the direction need not be unit"},
      {{0, 5, 0}, {0, -1, 0}, 10, 1 << 3, "", 0.0f, "only layer 3"},
  };
  for (const Row& row : rows) {
    const std::optional<RayHit> hit = world->RayCast(row.origin, row.direction, row.length, row.mask);
    // An empty name means that no hit is expected. The continue keeps the checks below from
    // reading an empty result.
    if (row.expect[0] == '\0') {
      EXPECT_FALSE(hit.has_value()) << row.why;
      continue;
    }
    ASSERT_TRUE(hit.has_value()) << row.why;
    EXPECT_EQ(hit->object->name(), row.expect) << row.why;
    EXPECT_NEAR(hit->distance, row.distance, 1e-3f) << row.why;
    // The distance is in metres along the ray, not in multiples of the direction: the row with
    // direction (0, -2, 0) still gives 5 from a height of 5. The point must agree with that
    // distance.
    EXPECT_NEAR(glm::length(hit->point - (row.origin + glm::normalize(row.direction) * row.distance)), 0.0f, 1e-3f)
        << row.why;
    EXPECT_LT(glm::dot(hit->normal, row.direction), 0.0f) << "the normal faces the origin: " << row.why;
  }
}

TEST_F(PhysicsTest, RayCastReportsTheChildColliderOfABody) {
  Object& root = rt.CreateObject("Car");
  root.AddScript<RigidBody>().use_gravity = false;
  Object& shell = rt.CreateObject("Carroceria", &root);
  shell.set_local_position(Vec3(0, 1, 0));
  shell.AddScript<BoxCollider>();
  // Cast before any step has run. The hit names the child that carries the box, not the root that
  // carries the body, so callers that want the car have to go up from there.
  const std::optional<RayHit> hit = world->RayCast(Vec3(0, 1, -5), Vec3(0, 0, 1), 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, shell.ref());
}

// Ray casts must find what testing every piece alone finds, also for pieces
// added, moved or removed since the last step, and for long rays that cross
// many pieces.
TEST_F(PhysicsTest, RayCastFindsWhatEveryPieceTestedAloneFinds) {
  Object& ground = rt.CreateObject("Ground");
  ground.set_layer(9);
  MeshCollider& mesh = ground.AddScript<MeshCollider>();
  // A flat floor at y 0 in strips of quads, as the track builder lays them.
  for (int i = 0; i <= 30; ++i) {
    const float z = -60.0f + 4.0f * static_cast<float>(i);
    mesh.vertices.push_back(Vec3(-60, 0, z));
    mesh.vertices.push_back(Vec3(60, 0, z));
    // The first pair of vertices has no earlier pair to join to. From then on each pair closes a
    // quad with the one before it.
    if (i == 0) continue;
    // v is the index of this row's left vertex. For i = 1 it is 2, which gives the triangles 0, 2,
    // 1 and 1, 2, 3, both wound so that their normals point up.
    const std::uint32_t v = static_cast<std::uint32_t>(2 * i);
    mesh.indices.insert(mesh.indices.end(), {v - 2, v, v - 1, v - 1, v, v + 1});
  }
  std::vector<Object*> boxes;
  auto add_boxes = [&](int n) {
    for (int i = 0; i < n; ++i) {
      const Vec3 size(RandomRange(0.3f, 6.0f), RandomRange(0.5f, 3.0f), RandomRange(0.3f, 6.0f));
      // The centre is half the height above the ground, so every box stands on the floor.
      const Vec3 at(RandomRange(-50.0f, 50.0f), size.y * 0.5f, RandomRange(-50.0f, 50.0f));
      boxes.push_back(&Box("Box" + std::to_string(boxes.size()), at, size, false));
    }
  };
  // The nearest entry of a ray starting outside each box (grown by `grow`
  // on every side), and the floor.
  auto expected = [&](const Vec3& o, const Vec3& d, float length, std::string& name, float grow) {
    float best = length;
    name.clear();
    if (d.y < 0.0f && o.y > 0.0f) {
      // The ray meets y 0 where o.y + t * d.y = 0; from a height of 3 with d.y -0.6 that is t = 5.
      // It counts only within the length and on the 120 by 120 floor.
      const float t = o.y / -d.y;
      const Vec3 p = o + d * t;
      if (t <= best && std::abs(p.x) <= 60.0f && std::abs(p.z) <= 60.0f) {
        best = t;
        name = "Ground";
      }
    }
    for (const Object* b : boxes) {
      const Vec3 half = b->GetScript<BoxCollider>()->size * 0.5f + grow, c = b->position();
      if (glm::all(glm::lessThan(glm::abs(o - c), half))) continue;  // inside: no hit
      // The ray is inside the box while it is between the two faces on all three axes at once. t0
      // is the latest entry and t1 the earliest exit; starting t1 at best drops boxes that lie
      // behind the nearest hit so far.
      float t0 = 0.0f, t1 = best;
      for (int k = 0; k < 3; ++k) {
        // A ray parallel to a pair of faces would divide by almost zero. It either runs between
        // them, which sets no limit, or misses the box; t1 = -1 then makes the final test fail, as
        // t0 is never negative.
        if (std::abs(d[k]) < 1e-9f) {
          if (std::abs(o[k] - c[k]) > half[k]) t1 = -1.0f;
          continue;
        }
        // Distances to the two faces of this axis. For a box centred at 10 with half size 1, seen
        // from 0 along +x, they are 9 and 11; a negative direction gives them in reverse order,
        // hence the swap.
        float a = (c[k] - half[k] - o[k]) / d[k], e = (c[k] + half[k] - o[k]) / d[k];
        if (a > e) std::swap(a, e);
        t0 = std::max(t0, a);
        t1 = std::min(t1, e);
      }
      if (t0 <= t1 && t0 < best) {
        best = t0;
        name = b->name();
      }
    }
    return best;
  };
  auto check_rays = [&](const char* when) {
    int hits = 0;
    const int aimed = static_cast<int>(boxes.size());
    for (int i = 0; i < 400 + aimed; ++i) {
      // First one ray aimed at each box from some way off, then random ones.
      const bool down = i >= aimed && i % 4 == 0;
      Vec3 o(RandomRange(-55.0f, 55.0f), RandomRange(0.2f, 5.0f), RandomRange(-55.0f, 55.0f));
      Vec3 d = down ? Vec3(0, -1, 0)
                    : glm::normalize(Vec3(RandomRange(-1.0f, 1.0f), RandomRange(-0.2f, 0.05f), RandomRange(-1.0f, 1.0f)));
      float length = down ? 2.0f : RandomRange(1.0f, 80.0f);
      if (i < aimed) {
        const Vec3 target = boxes[static_cast<std::size_t>(i)]->position();
        const float angle = RandomRange(0.0f, 6.283f);
        // Starts 8 to 30 m away at the height of the box's centre, so a ray of 40 reaches it
        // unless another box is in between, which expected takes into account.
        o = target + Vec3(std::cos(angle), 0.0f, std::sin(angle)) * RandomRange(8.0f, 30.0f);
        d = glm::normalize(target - o);
        length = 40.0f;
      }
      // Bullet's cast against a box is exact to within a millimetre or two,
      // a little more at grazing angles: a ray is checked against the boxes
      // grown and shrunk by a margin, and one starting inside or at the face
      // of a box is left out (Bullet's answer there is a hit at once).
      constexpr float kTolerance = 0.02f;
      const bool at_a_box = std::any_of(boxes.begin(), boxes.end(), [&](const Object* b) {
        const Vec3 half = b->GetScript<BoxCollider>()->size * 0.5f + kTolerance;
        return glm::all(glm::lessThan(glm::abs(o - b->position()), half));
      });
      if (at_a_box) continue;
      std::string fat_name, thin_name;
      // A grown box is met earlier and a shrunk one later, so the two distances enclose the true
      // one, and the hit has to lie between them.
      const float t_fat = expected(o, d, length, fat_name, kTolerance);
      const float t_thin = expected(o, d, length, thin_name, -kTolerance);
      const std::optional<RayHit> hit = world->RayCast(o, d, length);
      SCOPED_TRACE(testing::Message() << when << ", ray " << i);
      // Not even the grown boxes are met, so a hit would be wrong. The name in the message is read
      // only when the check fails, and then there is a hit to read.
      if (fat_name.empty()) {
        EXPECT_FALSE(hit.has_value()) << hit->object->name();
        continue;
      }
      if (thin_name.empty() && !hit) continue;  // grazes a corner
      ++hits;
      ASSERT_TRUE(hit.has_value()) << "expected " << thin_name;
      EXPECT_GE(hit->distance, t_fat - 1e-3f);
      EXPECT_LE(hit->distance, (thin_name.empty() ? length : t_thin) + 1e-3f);
      // The names are compared only where the margin cannot change the answer: the same piece
      // comes first in both versions, and its two entry points lie close together.
      if (fat_name == thin_name && t_thin - t_fat < 0.5f) {
        EXPECT_EQ(hit->object->name(), thin_name);
      }
    }
    // Guards the test itself: if nearly all rays were skipped or missed, the checks above would
    // pass without having tested much.
    EXPECT_GT(hits, 150) << "the rays should mostly hit something";
  };
  add_boxes(60);
  Steps(1);
  check_rays("built");
  // Added and moved since the last step: the next query sees them.
  add_boxes(5);
  for (std::size_t i = 0; i < 6; ++i) {
    // Boxes 0, 7, 14, 21, 28 and 35 are mirrored through the middle of the floor at the same
    // height. No step follows, so the next rays depend on the world noticing the change at query
    // time.
    Object& b = *boxes[i * 7];
    b.set_position(Vec3(-b.position().x, b.position().y, -b.position().z));
  }
  check_rays("added and moved");
  boxes[20]->SetActive(false);
  // Taken out of the list as well, because expected tests everything in it; rays now have to pass
  // through the place where the box was.
  boxes.erase(boxes.begin() + 20);
  check_rays("one switched off");
  add_boxes(30);
  Steps(1);
  check_rays("more added, after a step");
}

TEST_F(PhysicsTest, RayCastMeetsMeshTrianglesAtEverySlope) {
  // One square of two triangles per slope, from flat to upright: rays from
  // every side meet each at the right place, inside it and not outside.
  struct Slope {
    float degrees;
    Vec3 centre;
  };
  const std::vector<Slope> slopes = {{0.0f, {-40, 0, 0}}, {30.0f, {-20, 0, 0}}, {60.0f, {0, 0, 0}},
                                     {84.0f, {20, 0, 0}},  {90.0f, {40, 0, 0}}};
  constexpr float kHalf = 3.0f;
  struct Square {
    Vec3 centre, u, v, normal;  // u, v: half-sides along the square
  };
  std::vector<Square> squares;
  for (std::size_t i = 0; i < slopes.size(); ++i) {
    const float a = slopes[i].degrees * kDegToRad;
    // The square is tilted about the x axis: v runs along z at 0 degrees and straight up at 90. At
    // 30 degrees it is (0, 1.5, 2.6).
    Square q{slopes[i].centre, Vec3(kHalf, 0, 0), Vec3(0, std::sin(a), std::cos(a)) * kHalf, {}};
    q.normal = glm::normalize(glm::cross(q.u, q.v));
    squares.push_back(q);
    Object& o = rt.CreateObject("Square" + std::to_string(i));
    MeshCollider& mesh = o.AddScript<MeshCollider>();
    mesh.vertices = {q.centre - q.u - q.v, q.centre + q.u - q.v, q.centre + q.u + q.v, q.centre - q.u + q.v};
    mesh.indices = {0, 1, 2, 0, 2, 3};
  }
  Steps(1);
  int inside = 0;
  for (std::size_t i = 0; i < squares.size(); ++i) {
    const Square& q = squares[i];
    for (int r = 0; r < 120; ++r) {
      // Aimed at a point of the square's plane, inside or a little outside.
      const float su = RandomRange(-1.2f, 1.2f), sv = RandomRange(-1.2f, 1.2f);
      const Vec3 target = q.centre + q.u * su + q.v * sv;
      Vec3 d = glm::normalize(Vec3(RandomRange(-1.0f, 1.0f), RandomRange(-1.0f, 1.0f), RandomRange(-1.0f, 1.0f)));
      // A ray almost in the plane of the square would turn a tiny error into a large one in
      // distance. Adding half the normal brings the cosine to at least about 0.29.
      if (std::abs(glm::dot(d, q.normal)) < 0.2f) d = glm::normalize(d + q.normal * 0.5f);
      const Vec3 origin = target - d * RandomRange(2.0f, 6.0f);
      const std::optional<RayHit> hit = world->RayCast(origin, d, 10.0f);
      // Another square may stand in the way: only hits on this one are checked.
      const bool in = std::abs(su) < 0.999f && std::abs(sv) < 0.999f;
      // Between 0.999 and 1.001, about 3 mm on either side of the edge, neither flag is set and
      // both answers are accepted.
      const bool out = std::abs(su) > 1.001f || std::abs(sv) > 1.001f;
      SCOPED_TRACE(testing::Message() << slopes[i].degrees << " degrees, ray " << r << " at " << su << ", " << sv);
      if (in) {
        ++inside;
        ASSERT_TRUE(hit.has_value());
        if (hit->object->name() != "Square" + std::to_string(i)) continue;
        EXPECT_NEAR(hit->distance, glm::length(target - origin), 1e-3f);
        // The sign is left out because the computed normal follows from u and v, while the ray may
        // come from either side.
        EXPECT_NEAR(std::abs(glm::dot(hit->normal, q.normal)), 1.0f, 1e-4f);
      } else if (out && hit.has_value()) {
        EXPECT_NE(hit->object->name(), "Square" + std::to_string(i)) << "hit beyond the edge";
      }
    }
  }
  // Of the 600 rays about (1 / 1.2)^2, or 69 %, aim inside a square, some 417, so fewer than 300
  // would point to a fault in the aiming.
  EXPECT_GT(inside, 300);
}

TEST_F(PhysicsTest, ColliderBoundsHoldWhatARayCanHitUnderARoot) {
  Object& car = rt.CreateObject("Car");
  car.AddScript<RigidBody>().use_gravity = false;
  Object& shell = rt.CreateObject("Shell", &car);
  shell.set_local_position(Vec3(0, 1, 0));
  shell.AddScript<BoxCollider>().size = Vec3(2, 1, 4);
  Object& post = Box("Post", Vec3(10, 1, 0), Vec3(1, 2, 1), false);
  Object& empty = rt.CreateObject("Empty");
  // False when there are no bounds at all, so a missing result cannot pass for one that holds the
  // point.
  auto inside = [](const std::optional<Bounds>& b, const Vec3& p) {
    return b && glm::all(glm::lessThanEqual(b->min, p)) && glm::all(glm::lessThanEqual(p, b->max));
  };
  std::optional<Bounds> b = world->ColliderBounds(car);
  // The shell reaches 1, 0.5 and 2 to each side of (0, 1, 0), so this point lies just inside its
  // corner, while z 3 is beyond its end at 2.
  EXPECT_TRUE(inside(b, Vec3(0.9f, 1.4f, 1.9f)));
  EXPECT_FALSE(inside(b, Vec3(0, 1, 3)));
  EXPECT_FALSE(world->ColliderBounds(empty).has_value()) << "no colliders";
  EXPECT_TRUE(inside(world->ColliderBounds(post), Vec3(10, 1.9f, 0)));

  // A child collider added later, and the car moved: seen from the next step.
  Object& bumper = rt.CreateObject("Bumper", &car);
  bumper.set_local_position(Vec3(0, 0.5f, 3));
  bumper.AddScript<BoxCollider>().size = Vec3(2, 0.5f, 0.5f);
  car.set_position(Vec3(0, 0, 20));
  Steps(1);
  b = world->ColliderBounds(car);
  // The bumper's centre is now at z 20 + 3 = 23 and its far face at 23.25. The old place at the
  // origin must be outside, which shows that the bounds moved and did not just grow.
  EXPECT_TRUE(inside(b, Vec3(0, 0.5f, 23.2f)));
  EXPECT_FALSE(inside(b, Vec3(0, 1, 0)));
  // The body's own box is the same, without the walk.
  const std::optional<Bounds> body_box = car.GetScript<RigidBody>()->bounds();
  ASSERT_TRUE(body_box && b);
  EXPECT_EQ(body_box->min, b->min);
  EXPECT_EQ(body_box->max, b->max);
  shell.SetActive(false);
  bumper.SetActive(false);
  Steps(1);
  EXPECT_FALSE(world->ColliderBounds(car).has_value()) << "switched off: nothing to hit";
  EXPECT_FALSE(car.GetScript<RigidBody>()->bounds().has_value()) << "a body without colliders";
}

// ---------------------------------------------------------------- shapes

TEST_F(PhysicsTest, HeightFieldCarriesABody) {
  Object& terrain = rt.CreateObject("Terrain");
  terrain.set_position(Vec3(0, 1, 0));
  HeightFieldCollider& field = terrain.AddScript<HeightFieldCollider>();
  field.columns = 11;
  field.rows = 11;
  field.cell_size = 2.0f;
  for (int r = 0; r < field.rows; ++r) {
    // Heights are stored row by row with the column running fastest. Column c lies at x = (c - 5)
    // * 2, since the 20 m wide field is centred on the object.
    for (int c = 0; c < field.columns; ++c) field.heights.push_back(0.5f * static_cast<float>(c));  // rises toward +x
  }
  // A ray down at x = 2 (column 6 of 11, centred): height 0.5 * 6 = 3, plus the object's 1.
  std::optional<RayHit> hit = world->RayCast(Vec3(2, 10, 0), Vec3(0, -1, 0), 20);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->point.y, 4.0f, 1e-3f);
  EXPECT_EQ(hit->object, terrain.ref());
  EXPECT_LT(hit->normal.x, 0.0f) << "the slope faces -x";
  Object& ball = rt.CreateObject("Ball");
  ball.set_position(Vec3(0, 6, 0));
  ball.AddScript<RigidBody>();
  ball.AddScript<SphereCollider>().radius = 0.5f;
  Steps(30);
  EXPECT_GT(ball.position().y, 2.5f) << "did not fall through";
}

TEST_F(PhysicsTest, BadMeshDataIsLoggedAndHasNoShape) {
  LogCapture capture;
  Object& o = rt.CreateObject("Broken");
  MeshCollider& mesh = o.AddScript<MeshCollider>();
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}};
  // Index 2 asks for a third vertex and there are only two.
  mesh.indices = {0, 1, 2};
  Steps(1);
  EXPECT_TRUE(capture.Contains("past the last vertex"));
  EXPECT_EQ(world->collider_count(), 0);
  // Now index 2 is valid, but the world keeps its first verdict on the mesh until MarkChanged
  // tells it to look again.
  mesh.vertices.push_back({0, 0, 1});
  Steps(1);
  EXPECT_EQ(world->collider_count(), 0) << "fields edited later count once told";
  mesh.MarkChanged();
  Steps(1);
  EXPECT_EQ(world->collider_count(), 1) << "fixed data is picked up";
}

TEST_F(PhysicsTest, FieldsSetAfterAddScriptAreUsed) {
  Floor();
  Object& o = rt.CreateObject("Tall");
  o.set_position(Vec3(0, 5, 0));
  o.AddScript<RigidBody>();
  BoxCollider& box = o.AddScript<BoxCollider>();
  box.size = Vec3(1, 4, 1);  // after the creation hook ran
  Steps(120);
  // Half of the height of 4: the size written after AddScript is the one the box rests on.
  EXPECT_NEAR(o.position().y, 2.0f, 0.05f);
}

TEST(PhysicsWithoutWorld, ScriptsLogOnceAndDoNothing) {
  LogCapture capture;
  Runtime rt;
  Object& o = rt.CreateObject("Crate");
  RigidBody& rb = o.AddScript<RigidBody>();
  o.AddScript<BoxCollider>();
  // A second object with a third physics script, so that the single message is shown to hold for
  // the whole runtime and not for each object or script.
  rt.CreateObject("Other").AddScript<SphereCollider>();
  rb.set_velocity(Vec3(1, 0, 0));
  // There is no world to keep the velocity, so the value set above is dropped and zero comes back.
  EXPECT_EQ(rb.velocity(), Vec3(0.0f));
  EXPECT_EQ(capture.Count("no physics world"), 1);
  rt.RunFrames(10);
  EXPECT_EQ(o.position(), Vec3(0.0f));
}

TEST(PhysicsWithoutWorld, AWorldAddedLaterAdoptsThem) {
  Runtime rt;
  Object& o = rt.CreateObject("Crate");
  o.set_position(Vec3(0, 10, 0));
  o.AddScript<RigidBody>();
  o.AddScript<BoxCollider>();
  // The body and the collider already exist at this point, so the world has to find them by itself
  // when it is added.
  rt.AddSystem(MakePhysicsWorld());
  // Half a second at the usual 1/60 s a frame, in which the crate falls about 1.2 m, enough to
  // bring it below 9.
  rt.RunFrames(30);
  EXPECT_LT(o.position().y, 9.0f) << "falls once the world is there";
}

}  // namespace
}  // namespace rc
