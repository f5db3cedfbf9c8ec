/*
 * Runs the first AI car of GameCars() in a physics world and prints its motion and wheel contacts
 * at intervals, with no expectations on the numbers. One test attaches the AI scripts and lets
 * them drive; the other leaves them off and writes torque and steering to the wheels itself. Both
 * build the car with BuildCarBody and then collect the Wheel scripts from its child objects, so
 * the wheel order follows the child order. The environment variables TQ, COM and ST replace the
 * built-in values without a rebuild.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "ai/control_coche_ia.h"
#include "ai/efectos_coche_ia.h"
#include "ai/parametros_coche_ia.h"
#include "ai/waypoint.h"
#include "content/cars/ai_car_scripts.h"
#include "content/cars/car_data.h"
#include "content/cars/car_templates.h"
#include "platform/game.h"
#include "platform/physics.h"
#include "tests/ai/escena_ia.h"
namespace rc {
TEST(ZZDebug, Ring) {
  auto rt = std::make_unique<Runtime>();
  rt->set_frame_time(0.02f);
  rt->AddSystem(MakePhysicsWorld());
  constexpr float kRadio = 120.0f;
  rt->BeginBuild();
  { Object& o = CreateObject("Suelo"); o.set_tag("Asfalto"); o.set_position(Vec3(0,-1,0)); o.AddScript<BoxCollider>().size = Vec3(2000,2,2000); }
  prueba::CochePlayer(Vec3(0), false);
  prueba::Anillo(Vec3(0), kRadio, 16);
  const CarData& datos = GameCars().ai.at(0);
  Object& o = CreateObject("PlayerIA");
  // Starts on the circle of radius kRadio, just above the floor: the floor box is 2 high about y =
  // -1, so its top is at 0.
  o.set_position(Vec3(kRadio, 0.05f, 0));
  BuildCarBody(o, datos, "IA0");
  AttachAiScripts(o, datos, 0);
  o.set_tag("Player_IA_0");
  ControlCocheIA* ia = o.GetScript<ControlCocheIA>().get();
  ia->waypoint_string = "Waypoint_1";
  ia->SetCarril(1);
  // TQ is read as a whole number here, so 350.9 becomes 350; the torque from the car data is cut
  // to an int too.
  ia->SetEngineTorque(std::getenv("TQ") ? std::atoi(std::getenv("TQ")) : static_cast<int>(datos.engine_torque));
  rt->EndBuild();
  RigidBody* rb = o.GetScript<RigidBody>().get();
  std::vector<Wheel*> wheels;
  for (int i = 0; i < o.child_count(); ++i) if (auto w = o.child(i)->GetScript<Wheel>()) wheels.push_back(w.get());
  // 3000 frames of 0.02 s are 60 s of driving, with a line every 4 s.
  for (int frame = 0; frame < 3000; ++frame) {
    rt->Frame();
    if (frame % 200 == 0) {
      std::printf("f %d v %.1f up.y %.3f roll %.1f pitch %.1f y %.2f com %.2f motor %.0f steer %.1f |", frame, glm::length(rb->velocity()), o.up().y, o.euler_angles().z, o.euler_angles().x, o.position().y, rb->centre_of_mass().y, wheels[0]->motor_torque, wheels[0]->steer_angle);
      for (Wheel* w : wheels) { WheelContact c; bool g = w->GetGroundContact(c); std::printf(" %s N%.0f fs%.2f ss%.2f rpm%.0f", g?"G":"-", c.force, c.forward_slip, c.sideways_slip, w->rpm()); }
      std::printf("\n");
    }
    if (false) std::printf("   w %.2f %.2f %.2f v %.2f %.2f %.2f\n", rb->angular_velocity().x, rb->angular_velocity().y, rb->angular_velocity().z, rb->velocity().x, rb->velocity().y, rb->velocity().z);
    // up().y is the cosine of the tilt: below 0.5 the car leans more than 60 degrees and the run
    // ends early, but the summary still prints.
    if (o.up().y < 0.5f) break;
  }
  std::printf("mass %.0f drag %.3f mass wheels %.0f radius %.2f spring %.0f travel %.2f torque %.0f\n", rb->mass, rb->drag, wheels[0]->mass, wheels[0]->radius, wheels[0]->spring, wheels[0]->suspension_distance, datos.engine_torque);
}
}
namespace rc {
TEST(ZZDebug, FullLock) {
  Runtime rt; rt.AddSystem(MakePhysicsWorld()); rt.set_frame_time(0.02f);
  { Object& o = rt.CreateObject("Suelo"); o.set_position(Vec3(0,-1,0)); o.AddScript<BoxCollider>().size = Vec3(2000,2,2000); }
  const CarData& datos = GameCars().ai.at(0);
  Object& o = rt.CreateObject("PlayerIA");
  o.set_position(Vec3(0, 0.05f, 0));
  BuildCarBody(o, datos, "IA0");
  RigidBody* rb = o.GetScript<RigidBody>().get();
  float com = std::getenv("COM") ? std::atof(std::getenv("COM")) : -0.52f;
  rb->set_centre_of_mass(Vec3(0, com, 0));
  std::vector<Wheel*> wheels;
  for (int i = 0; i < o.child_count(); ++i) if (auto w = o.child(i)->GetScript<Wheel>()) wheels.push_back(w.get());
  // One second (50 * 0.02 s) for the car to settle on its wheels before it is given its speed.
  rt.RunFrames(50);
  rb->set_velocity(Vec3(0,0,12));
  float tq = std::getenv("TQ") ? std::atof(std::getenv("TQ")) : 500;
  float st = std::getenv("ST") ? std::atof(std::getenv("ST")) : 44;
  for (int frame = 0; frame < 400; ++frame) {
    for (Wheel* w : wheels) w->motor_torque = tq;
    // Needs at least two wheels: the first two found steer, while the torque goes to all of them.
    wheels[0]->steer_angle = wheels[1]->steer_angle = st;
    rt.RunFrames(1);
    if (frame % 20 == 0) {
      std::printf("f %d v %.1f yawrate %.2f roll %.1f |", frame, glm::length(rb->velocity()), rb->angular_velocity().y, o.euler_angles().z);
      for (Wheel* w : wheels) { WheelContact c; bool g = w->GetGroundContact(c); std::printf(" %s %s N%.0f fs%.2f ss%.2f", w->object().name().substr(0,5).c_str(), g?"G":"-", c.force, c.forward_slip, c.sideways_slip); }
      std::printf("\n");
    }
  }
  std::printf("forward %.2f %.2f\n", datos.forward.extremum_slip, datos.forward.extremum_value);
}
}
