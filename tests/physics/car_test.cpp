// Driving scenarios for the wheel: a 1200 kg box car on four wheels, on a
// flat ground (triangle mesh unless a row says otherwise), run headless at
// 60 frames per second with the 0.02 s physics step. Each scenario drives,
// brakes or steers and checks the outcome; variants are rows of a table.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/game.h"
#include "platform/object.h"
#include "platform/physics.h"

namespace rc {
namespace {

// Car axes: x right, y up, z forward; origin at the centre of the box's floor.
struct CarShape {
  float mass = 1200.0f;
  Vec3 box{1.8f, 1.0f, 4.1f};
  float track_half = 0.78f, front_z = 1.28f, rear_z = -1.28f, wheel_height = 0.3f;
  float radius = 0.32f, travel = 0.25f, spring = 32000.0f, damper = 3800.0f, target = 0.5f;
  float com_height = 0.2f;
};

struct Car {
  ObjectRef root;
  RigidBody* body = nullptr;
  Wheel* wheel[4] = {};  // front-left, front-right, rear-left, rear-right

  Object& object() const { return *root; }
  void Motor(float torque) {
    for (Wheel* w : wheel) w->motor_torque = torque;
  }
  void Brake(float torque) {
    for (Wheel* w : wheel) w->brake_torque = torque;
  }
  void Steer(float degrees) {
    wheel[0]->steer_angle = degrees;
    wheel[1]->steer_angle = degrees;
  }
  void Stiffness(float k) {
    for (Wheel* w : wheel) {
      w->forward_friction.stiffness = k;
      w->sideways_friction.stiffness = k;
    }
  }
  float speed() const { return glm::length(body->velocity()); }
  float forward_speed() const { return glm::dot(body->velocity(), root->forward()); }
  WheelContact Contact(int i) const {
    WheelContact c;
    wheel[i]->GetGroundContact(c);
    return c;
  }
};

Car MakeCar(Runtime& rt, const Vec3& position, const Quat& rotation = Quat(1, 0, 0, 0), const CarShape& shape = {}) {
  Object& o = rt.CreateObject("Car");
  o.SetPositionAndRotation(position, rotation);
  Car car;
  car.root = o.ref();
  car.body = &o.AddScript<RigidBody>();
  car.body->mass = shape.mass;
  auto& box = o.AddScript<BoxCollider>();
  box.size = shape.box;
  box.centre = Vec3(0.0f, shape.box.y * 0.5f, 0.0f);
  car.body->set_centre_of_mass(Vec3(0.0f, shape.com_height, 0.0f));
  const Vec3 tops[4] = {{-shape.track_half, shape.wheel_height, shape.front_z},
                        {shape.track_half, shape.wheel_height, shape.front_z},
                        {-shape.track_half, shape.wheel_height, shape.rear_z},
                        {shape.track_half, shape.wheel_height, shape.rear_z}};
  const char* names[4] = {"FL", "FR", "RL", "RR"};
  for (int i = 0; i < 4; ++i) {
    Object& w = rt.CreateObject(names[i], &o);
    w.set_local_position(tops[i]);
    Wheel& wheel = w.AddScript<Wheel>();
    wheel.radius = shape.radius;
    wheel.suspension_distance = shape.travel;
    wheel.spring = shape.spring;
    wheel.damper = shape.damper;
    wheel.target_position = shape.target;
    car.wheel[i] = &wheel;
  }
  return car;
}

// The car's height above flat ground at rest: the wheel top sits radius +
// (1 - target) * travel above the ground.
float RestHeight(const CarShape& s = {}) { return s.radius + (1.0f - s.target) * s.travel - s.wheel_height; }

enum class GroundKind { Mesh, Box, HeightField };

// Flat ground at height 0, `half` metres each way, tilted by `slope` degrees
// about x (rising toward +z for a positive slope).
ObjectRef MakeGround(Runtime& rt, GroundKind kind = GroundKind::Mesh, float slope = 0.0f, float half = 300.0f) {
  Object& g = rt.CreateObject("Ground");
  g.set_tag("Asfalto");
  g.set_rotation(EulerToQuat(Vec3(-slope, 0.0f, 0.0f)));
  switch (kind) {
    case GroundKind::Mesh: {
      auto& mesh = g.AddScript<MeshCollider>();
      mesh.vertices = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
      mesh.indices = {0, 2, 1, 0, 3, 2};
      break;
    }
    case GroundKind::Box: {
      auto& box = g.AddScript<BoxCollider>();
      box.size = Vec3(2 * half, 1.0f, 2 * half);
      box.centre = Vec3(0.0f, -0.5f, 0.0f);
      break;
    }
    case GroundKind::HeightField: {
      auto& field = g.AddScript<HeightFieldCollider>();
      field.columns = field.rows = 61;
      field.cell_size = 2.0f * half / 60.0f;
      field.heights.assign(61 * 61, 0.0f);
      break;
    }
  }
  return g.ref();
}

class CarTest : public ::testing::Test {
 protected:
  CarTest() { rt.AddSystem(MakePhysicsWorld()); }
  void Seconds(float s) { rt.RunFrames(static_cast<int>(std::lround(s * 60.0f))); }
  // Runs until the car's speed is below `v` (at most `limit` seconds); the time taken.
  float UntilSlowerThan(const Car& car, float v, float limit) {
    float t = 0.0f;
    while (car.speed() >= v && t < limit) {
      rt.RunFrames(1);
      t += 1.0f / 60.0f;
    }
    return t;
  }
  // Launches the car along its heading at `v` m/s on rolling wheels.
  void Launch(Car& car, float v) {
    car.body->set_velocity(car.object().forward() * v);
    Seconds(0.5f);  // the wheels pick up the speed
  }
  Runtime rt;
};

// ---------------------------------------------------------------- at rest

TEST_F(CarTest, SettlesOnItsSpringsAndStaysPut) {
  struct Row {
    GroundKind ground;
    float target;
    const char* why;
  };
  const Row rows[] = {
      {GroundKind::Mesh, 0.5f, "track mesh, rest at half the travel"},
      {GroundKind::Box, 0.5f, "a box as ground"},
      {GroundKind::HeightField, 0.5f, "a height field as ground"},
      {GroundKind::Mesh, 0.3f, "softer rest point: sits higher"},
  };
  for (const Row& row : rows) {
    Runtime local;
    local.AddSystem(MakePhysicsWorld());
    MakeGround(local, row.ground);
    CarShape shape;
    shape.target = row.target;
    Car car = MakeCar(local, Vec3(0.0f, RestHeight(shape) + 0.1f, 0.0f), Quat(1, 0, 0, 0), shape);  // dropped 10 cm
    local.RunFrames(180);
    const Vec3 rest = car.object().position();
    local.RunFrames(300);
    EXPECT_LT(glm::length(car.object().position() - rest), 0.005f) << "moved while parked: " << row.why;
    EXPECT_LT(car.speed(), 0.01f) << row.why;
    EXPECT_NEAR(rest.y, RestHeight(shape), 0.03f) << row.why;
    for (int i = 0; i < 4; ++i) {
      WheelContact c;
      ASSERT_TRUE(car.wheel[i]->GetGroundContact(c)) << row.why;
      EXPECT_EQ(c.tag, "Asfalto") << row.why;
      EXPECT_NEAR(car.wheel[i]->compression(), row.target, 0.1f) << "rests at the target: " << row.why;
      EXPECT_NEAR(c.force, 1200.0f * 9.81f / 4.0f, 300.0f) << row.why;
      EXPECT_LT(std::abs(c.forward_slip), 0.01f) << row.why;
      EXPECT_LT(std::abs(c.sideways_slip), 0.01f) << row.why;
      EXPECT_GT(c.normal.y, 0.99f) << row.why;
      EXPECT_NEAR(car.wheel[i]->rpm(), 0.0f, 0.5f) << row.why;
    }
  }
}

TEST_F(CarTest, WheelPoseIsOnTheGroundAndTurnsWithTheSteer) {
  MakeGround(rt);
  Car car = MakeCar(rt, Vec3(0.0f, RestHeight(), 0.0f));
  car.Steer(30.0f);
  Seconds(2.0f);
  Vec3 p;
  Quat q;
  car.wheel[1]->GetWorldPose(p, q);
  EXPECT_NEAR(p.y, 0.32f, 0.02f) << "the centre is one radius above the ground";
  EXPECT_NEAR(p.x, 0.78f, 0.01f);
  const Vec3 heading = q * Vec3(0, 0, 1);
  EXPECT_NEAR(heading.x, std::sin(30.0f * kDegToRad), 0.02f) << "positive steer turns the wheel right";
}

TEST_F(CarTest, LandsFromADropWithoutBouncingAway) {
  MakeGround(rt);
  Car car = MakeCar(rt, Vec3(0.0f, 1.5f, 0.0f));
  float lowest = 10.0f;
  for (int i = 0; i < 120; ++i) {
    rt.RunFrames(1);
    lowest = std::min(lowest, car.object().position().y);
  }
  EXPECT_GT(lowest, -0.1f) << "the body box may touch down, not sink";
  Seconds(2.0f);
  EXPECT_NEAR(car.object().position().y, RestHeight(), 0.03f);
  EXPECT_LT(car.speed(), 0.02f);
}

// ---------------------------------------------------------------- driving

TEST_F(CarTest, MotorTorqueDrivesForwardAndBackward) {
  struct Row {
    float torque;      // N m on each wheel
    float min_speed;   // forward speed after 4 s (negative: backward)
    const char* why;
  };
  const Row rows[] = {
      {300.0f, 6.0f, "moderate torque: about 3 m/s^2"},
      {600.0f, 15.0f, "full torque within grip: about 6 m/s^2"},
      {-300.0f, -6.0f, "negative torque reverses"},
  };
  for (const Row& row : rows) {
    Runtime local;
    local.AddSystem(MakePhysicsWorld());
    MakeGround(local);
    Car car = MakeCar(local, Vec3(0.0f, RestHeight(), 0.0f));
    local.RunFrames(30);
    car.Motor(row.torque);
    local.RunFrames(240);
    const float v = car.forward_speed();
    if (row.min_speed > 0) {
      EXPECT_GT(v, row.min_speed) << row.why;
      EXPECT_GT(car.wheel[2]->rpm(), 0.0f) << "forward spin is positive: " << row.why;
    } else {
      EXPECT_LT(v, row.min_speed) << row.why;
      EXPECT_LT(car.wheel[2]->rpm(), 0.0f) << row.why;
    }
    EXPECT_LT(std::abs(car.object().position().x), 0.2f) << "straight: " << row.why;
    // Within grip: the drive needs a small positive slip, the side none.
    const WheelContact c = car.Contact(2);
    EXPECT_GT(c.forward_slip * row.torque, 0.0f) << row.why;
    EXPECT_LT(std::abs(c.forward_slip), 0.4f) << row.why;
    EXPECT_LT(std::abs(c.sideways_slip), 0.01f) << row.why;
    // The rolling speed matches the ground speed closely.
    const float surface = car.wheel[2]->rpm() * 2.0f * 3.14159265f / 60.0f * 0.32f;
    EXPECT_NEAR(surface, v, std::abs(v) * 0.4f) << row.why;
  }
}

TEST_F(CarTest, BrakeTorqueStopsTheCar) {
  struct Row {
    float brake;      // N m on each wheel
    bool locks;       // more torque than the tyre can take
    float max_stop;   // m from 20 m/s
    float min_stop;
    const char* why;
  };
  const Row rows[] = {
      {700.0f, false, 30.0f, 20.0f, "firm braking within grip: near the curve's peak (about 0.75 g)"},
      {3000.0f, true, 48.0f, 35.0f, "locked wheels slide on the asymptote value (0.5 g)"},
  };
  for (const Row& row : rows) {
    Runtime local;
    local.AddSystem(MakePhysicsWorld());
    MakeGround(local);
    Car car = MakeCar(local, Vec3(0.0f, RestHeight(), 0.0f));
    local.RunFrames(30);
    car.body->set_velocity(Vec3(0, 0, 20));
    local.RunFrames(30);
    const float start = car.object().position().z;
    car.Brake(row.brake);
    local.RunFrames(10);
    if (row.locks) {
      EXPECT_NEAR(car.wheel[0]->rpm(), 0.0f, 1e-3f) << row.why;
      EXPECT_NEAR(car.Contact(0).forward_slip, -1.0f, 0.05f) << "locked: " << row.why;
    } else {
      EXPECT_GT(car.wheel[0]->rpm(), 100.0f) << "still rolling: " << row.why;
      EXPECT_LT(car.Contact(0).forward_slip, -0.05f) << row.why;
      EXPECT_GT(car.Contact(0).forward_slip, -0.5f) << row.why;
    }
    for (int i = 0; i < 600 && car.speed() > 0.01f; ++i) local.RunFrames(1);
    const float distance = car.object().position().z - start;
    EXPECT_LT(car.speed(), 0.01f) << row.why;
    EXPECT_LT(distance, row.max_stop) << row.why;
    EXPECT_GT(distance, row.min_stop) << row.why;
    // And it stays stopped.
    const Vec3 stopped = car.object().position();
    local.RunFrames(120);
    EXPECT_LT(glm::length(car.object().position() - stopped), 0.005f) << row.why;
  }
}

TEST_F(CarTest, SteerAngleTurnsTheCar) {
  struct Row {
    float steer;     // degrees, front wheels
    float front_brake;  // N m on the front wheels only (locks them when large)
    int turn;        // +1 right, -1 left, 0 hardly
    const char* why;
  };
  const Row rows[] = {
      {15.0f, 0.0f, +1, "positive steer turns right: +z toward +x, yaw grows"},
      {-15.0f, 0.0f, -1, "negative steer turns left"},
      {0.0f, 0.0f, 0, "no steer: straight on"},
      {15.0f, 5000.0f, 0, "locked front wheels lose their side grip: the car ploughs on"},
  };
  for (const Row& row : rows) {
    Runtime local;
    local.AddSystem(MakePhysicsWorld());
    MakeGround(local);
    Car car = MakeCar(local, Vec3(0.0f, RestHeight(), 0.0f));
    local.RunFrames(30);
    car.body->set_velocity(Vec3(0, 0, 12));
    local.RunFrames(30);
    car.Steer(row.steer);
    car.wheel[0]->brake_torque = car.wheel[1]->brake_torque = row.front_brake;
    const float yaw_before = car.object().euler_angles().y;
    local.RunFrames(45);  // 0.75 s
    const float yaw = DeltaAngle(yaw_before, car.object().euler_angles().y);
    const float x = car.object().position().x;
    if (row.turn > 0) {
      EXPECT_GT(yaw, 20.0f) << row.why;
      EXPECT_GT(x, 0.5f) << row.why;
      EXPECT_GT(car.body->angular_velocity().y, 0.3f) << "yaw rate about +y: " << row.why;
      // Cornering: the tyres work at a sideways slip, forward slip small.
      EXPECT_GT(std::abs(car.Contact(0).sideways_slip), 0.02f) << row.why;
    } else if (row.turn < 0) {
      EXPECT_LT(yaw, -20.0f) << row.why;
      EXPECT_LT(x, -0.5f) << row.why;
    } else {
      EXPECT_LT(std::abs(yaw), 4.0f) << row.why;
      EXPECT_LT(std::abs(x), 0.3f) << row.why;
    }
  }
}

TEST_F(CarTest, WithoutGripTorqueOnlySpinsTheWheels) {
  MakeGround(rt);
  Car car = MakeCar(rt, Vec3(0.0f, RestHeight(), 0.0f));
  Seconds(0.5f);
  car.Stiffness(0.0f);
  car.Motor(500.0f);
  Seconds(3.0f);
  EXPECT_GT(car.wheel[0]->rpm(), 1000.0f) << "the wheels spin";
  EXPECT_LT(glm::length(car.object().position() - Vec3(0.0f, RestHeight(), 0.0f)), 0.1f) << "the car stays";
  EXPECT_GT(car.Contact(0).forward_slip, 10.0f) << "a wheel spinning on the spot reads a large slip";
  // The same with grip: it drives off.
  car.Stiffness(1.0f);
  Seconds(2.0f);
  EXPECT_GT(car.forward_speed(), 3.0f);
}

TEST_F(CarTest, ImpactStiffnessZeroLetsTheCarSlide) {
  // The collision handler zeroes the stiffness for a second after a hit: a
  // car pushed sideways then slides freely instead of being held.
  MakeGround(rt);
  Car car = MakeCar(rt, Vec3(0.0f, RestHeight(), 0.0f));
  Seconds(0.5f);
  car.Stiffness(0.0f);
  car.body->set_velocity(Vec3(5, 0, 0));
  Seconds(1.0f);
  EXPECT_GT(car.object().position().x, 4.0f) << "slid on without side grip";
  car.Stiffness(1.0f);
  Seconds(2.0f);
  EXPECT_LT(car.speed(), 0.05f) << "grip back: stopped";
}

// ---------------------------------------------------------------- slopes

TEST_F(CarTest, ParkedOnASlopeWithTheBrakeOnDoesNotCreep) {
  struct Row {
    float yaw;       // the car's heading on a slope rising toward +z
    float brake;
    float max_drift; // m over 10 s
    const char* why;
  };
  const Row rows[] = {
      {0.0f, 2000.0f, 0.05f, "facing uphill"},
      {180.0f, 2000.0f, 0.05f, "facing downhill"},
      {90.0f, 2000.0f, 0.05f, "across the slope: the side grip holds"},
      {90.0f, 0.0f, 0.05f, "across the slope without brake: still held sideways"},
  };
  for (const Row& row : rows) {
    Runtime local;
    local.AddSystem(MakePhysicsWorld());
    MakeGround(local, GroundKind::Mesh, 10.0f);
    const Quat slope = EulerToQuat(Vec3(-10.0f, 0.0f, 0.0f));
    const Quat heading = EulerToQuat(Vec3(0.0f, row.yaw, 0.0f));
    Car car = MakeCar(local, slope * Vec3(0.0f, RestHeight() + 0.02f, 0.0f), slope * heading);
    car.Brake(row.brake);
    local.RunFrames(60);  // settle on the springs
    const Vec3 start = car.object().position();
    float worst_speed = 0.0f;
    for (int i = 0; i < 600; ++i) {
      local.RunFrames(1);
      worst_speed = std::max(worst_speed, car.speed());
    }
    EXPECT_LT(glm::length(car.object().position() - start), row.max_drift) << row.why;
    EXPECT_LT(worst_speed, 0.01f) << "no jitter: " << row.why;
  }
}

TEST_F(CarTest, WithoutTheBrakeItRollsDownTheSlope) {
  MakeGround(rt, GroundKind::Mesh, 10.0f);
  const Quat slope = EulerToQuat(Vec3(-10.0f, 0.0f, 0.0f));
  Car car = MakeCar(rt, slope * Vec3(0.0f, RestHeight() + 0.02f, 0.0f), slope);
  Seconds(3.0f);
  // g sin 10 = 1.7 m/s^2 less rolling resistance: about 4.5 m/s after 3 s.
  EXPECT_LT(car.forward_speed(), -3.5f);
  EXPECT_LT(car.wheel[0]->rpm(), 0.0f) << "rolling backwards";
  EXPECT_LT(std::abs(car.Contact(0).forward_slip), 0.05f) << "rolls, does not slide";
}

TEST_F(CarTest, TheContactTagFollowsARetaggedGround) {
  ObjectRef ground = MakeGround(rt);
  Car car = MakeCar(rt, Vec3(0.0f, RestHeight(), 0.0f));
  Seconds(0.5f);
  ASSERT_EQ(car.Contact(0).tag, "Asfalto");
  ground->set_tag("Nieve");
  rt.RunFrames(3);
  EXPECT_EQ(car.Contact(0).tag, "Nieve");
}

// ---------------------------------------------------------------- what a visible wheel sees

// Casts down from each wheel before the step, as a visible wheel does; then,
// once, drops a box under the front-left wheel.
class Lookout : public Script {
 public:
  Wheel* wheels[4] = {};
  std::optional<RayHit> seen[4];
  int tick = 0, box_at = -1;
  Vec3 box_position{0.0f};

  void OnPhysicsTick() override {
    for (int i = 0; i < 4; ++i) {
      Vec3 centre;
      Quat rotation;
      seen[i] = wheels[i]->CastDown(centre, rotation);
    }
    if (tick++ == box_at) {
      Object& b = runtime().CreateObject("Bump");
      b.set_tag("Bump");
      b.set_position(box_position);
      b.AddScript<BoxCollider>().size = Vec3(0.5f, 0.1f, 0.5f);
    }
  }
};

TEST_F(CarTest, CastingDownLeavesTheDriveAlone) {
  // The same drive with and without the visible wheels' casts ends bit for bit alike.
  auto drive = [](bool look, Vec3& end, float& spin) {
    Runtime local;
    local.AddSystem(MakePhysicsWorld());
    MakeGround(local);
    Car car = MakeCar(local, Vec3(0.0f, RestHeight(), 0.0f));
    if (look) {
      Lookout& l = car.object().AddScript<Lookout>();
      for (int i = 0; i < 4; ++i) l.wheels[i] = car.wheel[i];
    }
    car.Motor(300.0f);
    car.Steer(10.0f);
    local.RunFrames(240);
    end = car.object().position();
    spin = car.wheel[0]->rpm();
  };
  Vec3 plain, looked;
  float plain_spin = 0.0f, looked_spin = 0.0f;
  drive(false, plain, plain_spin);
  drive(true, looked, looked_spin);
  EXPECT_EQ(plain.x, looked.x);
  EXPECT_EQ(plain.y, looked.y);
  EXPECT_EQ(plain.z, looked.z);
  EXPECT_EQ(plain_spin, looked_spin);
  EXPECT_GT(glm::length(plain), 5.0f) << "the car drove";
}

TEST_F(CarTest, WheelsStandOnTheUpperOfTwoStackedGroundsWhicheverWasMadeFirst) {
  // A circuit's track lies 6 cm over its field: the rays must meet the track
  // whatever order the two are tested in.
  for (const bool field_first : {true, false}) {
    Runtime local;
    local.AddSystem(MakePhysicsWorld());
    auto deck = [&] {
      Object& d = local.CreateObject("Deck");
      d.set_tag("Asfalto");
      auto& mesh = d.AddScript<MeshCollider>();
      mesh.vertices = {{-10, 0.06f, -10}, {10, 0.06f, -10}, {10, 0.06f, 10}, {-10, 0.06f, 10}};
      mesh.indices = {0, 2, 1, 0, 3, 2};
    };
    if (!field_first) deck();
    MakeGround(local)->set_tag("Tierra");
    if (field_first) deck();
    Car car = MakeCar(local, Vec3(0.0f, RestHeight() + 0.06f, 0.0f));
    Lookout& look = car.object().AddScript<Lookout>();
    for (int i = 0; i < 4; ++i) look.wheels[i] = car.wheel[i];
    local.RunFrames(30);
    for (int i = 0; i < 4; ++i) {
      const WheelContact c = car.Contact(i);
      EXPECT_EQ(c.tag, "Asfalto") << "field first " << field_first << ", wheel " << i;
      EXPECT_NEAR(c.point.y, 0.06f, 1e-4f) << "field first " << field_first << ", wheel " << i;
      ASSERT_TRUE(look.seen[i].has_value()) << "field first " << field_first << ", wheel " << i;
      EXPECT_EQ(look.seen[i]->object->tag(), "Asfalto") << "field first " << field_first << ", wheel " << i;
    }
    EXPECT_NEAR(car.object().position().y, RestHeight() + 0.06f, 0.03f) << "field first " << field_first;
  }
}

TEST_F(CarTest, CastingDownSeesTheDefaultLayersAndTheStepSeesWhatChanged) {
  MakeGround(rt);
  Car car = MakeCar(rt, Vec3(0.0f, RestHeight(), 0.0f));
  Lookout& l = car.object().AddScript<Lookout>();
  for (int i = 0; i < 4; ++i) l.wheels[i] = car.wheel[i];
  // A thin plate under the rear-left wheel on a layer its suspension leaves out.
  for (Wheel* w : car.wheel) w->ray_layer_mask = ~(1 << 12);
  Object& plate = rt.CreateObject("Plate");
  plate.set_tag("Plate");
  plate.set_layer(12);
  plate.set_position(Vec3(-0.78f, 0.02f, -1.28f));
  plate.AddScript<BoxCollider>().size = Vec3(0.4f, 0.04f, 0.4f);
  Seconds(1.0f);

  Vec3 centre;
  Quat rot;
  car.wheel[0]->object().GetWorldPose(centre, rot);
  const std::optional<RayHit> plain =
      rt.GetSystem<PhysicsWorld>()->RayCast(centre, -(rot * Vec3(0, 1, 0)), 0.25f + 0.32f);
  ASSERT_TRUE(plain && l.seen[0]);
  EXPECT_EQ(l.seen[0]->object, plain->object);
  EXPECT_NEAR(l.seen[0]->distance, plain->distance, 1e-4f) << "the same ray as a plain cast";
  EXPECT_NEAR(l.seen[0]->normal.y, 1.0f, 1e-4f) << "the normal faces the wheel";

  ASSERT_TRUE(l.seen[2]);
  EXPECT_EQ(l.seen[2]->object->tag(), "Plate") << "the visible wheel stands on every default layer";
  EXPECT_EQ(car.Contact(2).tag, "Asfalto") << "the suspension still stands on its own layers";

  // A box dropped under the front-left wheel after its cast: the step must
  // see it, not the ground the cast met.
  car.wheel[0]->object().GetWorldPose(centre, rot);
  l.box_position = Vec3(centre.x, 0.05f, centre.z);
  l.box_at = l.tick;
  rt.RunFrames(2);
  EXPECT_EQ(car.Contact(0).tag, "Bump");
}

}  // namespace
}  // namespace rc
