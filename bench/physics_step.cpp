// Cost of one physics step: six cars (box bodies on four wheels each, so 24
// suspension rays) driving circles on a ground triangle mesh of 20,000
// triangles (a gently undulating 100 x 100 grid of 2 m cells).
//
//   build/bench/bench_physics_step
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/game.h"
#include "platform/object.h"
#include "platform/physics.h"

namespace {

using rc::Vec3;

// Lays 101 x 101 vertices, one more per side than there are cells, centred on the origin from -100
// to 100 m. The sines keep the height within 0.4 m of zero.
void BuildGround(rc::Runtime& rt) {
  constexpr int kCells = 100;
  constexpr float kCell = 2.0f;
  rc::Object& g = rt.CreateObject("Ground");
  g.set_tag("Asfalto");
  auto& mesh = g.AddScript<rc::MeshCollider>();
  const float half = kCells * kCell * 0.5f;
  for (int z = 0; z <= kCells; ++z) {
    for (int x = 0; x <= kCells; ++x) {
      const float px = x * kCell - half, pz = z * kCell - half;
      mesh.vertices.push_back(Vec3(px, 0.4f * std::sin(px / 13.0f) * std::cos(pz / 17.0f), pz));
    }
  }
  for (int z = 0; z < kCells; ++z) {
    for (int x = 0; x < kCells; ++x) {
      // A row holds 101 vertices, so the cell at x = 0, z = 0 has corners 0, 1, 101 and 102 and
      // gives triangles 0, 101, 1 and 1, 101, 102. Both have the same winding, with the cross
      // product of their edges pointing up.
      const std::uint32_t a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
      mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
    }
  }
}

void BuildCar(rc::Runtime& rt, const Vec3& position, float steer) {
  rc::Object& car = rt.CreateObject("Car");
  car.set_position(position);
  car.set_layer(8);
  auto& body = car.AddScript<rc::RigidBody>();
  body.mass = 1200.0f;
  body.drag = 0.2f;
  auto& box = car.AddScript<rc::BoxCollider>();
  box.size = Vec3(1.8f, 1.0f, 4.1f);
  box.centre = Vec3(0.0f, 0.5f, 0.0f);
  // Below the box's centre at 0.5, which makes the car harder to tip over while it circles.
  body.set_centre_of_mass(Vec3(0.0f, 0.2f, 0.0f));
  for (int i = 0; i < 4; ++i) {
    rc::Object& w = rt.CreateObject("Wheel" + std::to_string(i), &car);
    // Even indices go to negative x and odd ones to positive x; 0 and 1 are at the front, 2 and 3
    // at the rear. All four are driven, but only the front pair steers.
    w.set_local_position(Vec3(i % 2 == 0 ? -0.78f : 0.78f, 0.3f, i < 2 ? 1.28f : -1.28f));
    auto& wheel = w.AddScript<rc::Wheel>();
    wheel.radius = 0.32f;
    wheel.suspension_distance = 0.25f;
    wheel.spring = 32000.0f;
    wheel.damper = 3800.0f;
    wheel.motor_torque = 250.0f;
    if (i < 2) wheel.steer_angle = steer;
  }
}

int GroundedWheels(rc::Runtime& rt) {
  int n = 0;
  for (rc::ObjectRef ref : rt.AllObjects()) {
    if (auto w = ref->GetScript<rc::Wheel>(); w && w->grounded()) ++n;
  }
  return n;
}

void BM_PhysicsStepSixCars(benchmark::State& state) {
  rc::Runtime rt;
  rt.AddSystem(rc::MakePhysicsWorld());
  auto* world = rt.GetSystem<rc::PhysicsWorld>();
  BuildGround(rt);
  for (int i = 0; i < 6; ++i) {
    // Cars start 20 m apart from x = -50 to 50, with z alternating between 0 and 10. Neighbours
    // steer in opposite directions.
    BuildCar(rt, Vec3(-50.0f + 20.0f * i, 0.8f, 10.0f * (i % 2)), i % 2 == 0 ? 12.0f : -12.0f);
  }
  // These 300 steps are 6 s of simulated time. The world is stepped directly, not through Frame,
  // so the timing leaves out the rest of the runtime's frame.
  for (int i = 0; i < 300; ++i) world->PhysicsStep(0.02f);  // settle and get going
  for (auto _ : state) world->PhysicsStep(0.02f);
  state.counters["bodies"] = world->body_count();
  state.counters["grounded"] = GroundedWheels(rt);  // all 24 when the scene is what it should be
}
BENCHMARK(BM_PhysicsStepSixCars)->Unit(benchmark::kMicrosecond);

// The same with a circuit's furniture: 600 static wall boxes (children of two
// builder objects, scaled like the track's wall pieces) and 60 trigger volumes.
void BM_PhysicsStepSixCarsWithWalls(benchmark::State& state) {
  rc::Runtime rt;
  rt.AddSystem(rc::MakePhysicsWorld());
  auto* world = rt.GetSystem<rc::PhysicsWorld>();
  BuildGround(rt);
  for (int side = 0; side < 2; ++side) {
    rc::Object& builder = rt.CreateObject(side == 0 ? "MurosIzquierda" : "MurosDerecha");
    for (int i = 0; i < 300; ++i) {
      rc::Object& wall = rt.CreateObject("Muro", &builder);
      const float a = 6.2831853f * static_cast<float>(i) / 300.0f;
      // Two rings, 6 m apart, that fit inside the ground's 100 m half-width. With 300 pieces the
      // spacing is about 1.9 m on the inner ring and 2.0 m on the outer.
      const float r = side == 0 ? 90.0f : 96.0f;
      wall.set_local_position(Vec3(r * std::cos(a), 0.0f, r * std::sin(a)));
      // Turning by minus the angle, converted to degrees, points the piece's own x axis along the
      // radius, so its thin side lies across the ring and its long side follows it.
      wall.set_local_euler_angles(Vec3(0.0f, -a * 57.29578f, 0.0f));
      wall.set_local_scale(Vec3(0.5f, 1.0f, 2.0f));
      auto& box = wall.AddScript<rc::BoxCollider>();
      box.centre = Vec3(0.0f, 0.5f, 0.0f);
    }
  }
  for (int i = 0; i < 60; ++i) {
    rc::Object& t = rt.CreateObject("Trigger");
    const float a = 6.2831853f * static_cast<float>(i) / 60.0f;
    // At radius 93 the triggers stand midway between the two wall rings.
    t.set_position(Vec3(93.0f * std::cos(a), 1.0f, 93.0f * std::sin(a)));
    auto& box = t.AddScript<rc::BoxCollider>();
    box.size = Vec3(6.0f, 2.0f, 1.0f);
    box.is_trigger = true;
  }
  // Same cars, ground and warm-up as in the plain benchmark, so the difference between the two
  // results is the cost of the walls and triggers.
  for (int i = 0; i < 6; ++i) {
    BuildCar(rt, Vec3(-50.0f + 20.0f * i, 0.8f, 10.0f * (i % 2)), i % 2 == 0 ? 12.0f : -12.0f);
  }
  for (int i = 0; i < 300; ++i) world->PhysicsStep(0.02f);
  for (auto _ : state) world->PhysicsStep(0.02f);
  state.counters["colliders"] = world->collider_count();
  state.counters["grounded"] = GroundedWheels(rt);
}
BENCHMARK(BM_PhysicsStepSixCarsWithWalls)->Unit(benchmark::kMicrosecond);

}  // namespace
