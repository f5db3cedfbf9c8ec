// The controller on the real physics: a car standing on asphalt, driven by
// touches on the zones.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/game.h"
#include "platform/physics.h"
#include "race/gestionar_salida.h"
#include "state/variables_globales.h"
#include "tests/vehicle/coche_prueba.h"
#include "vehicle/control_coche_player.h"
#include "vehicle/parametros_coche.h"

namespace rc {
namespace {

using prueba::ArmarCoche;
using prueba::CochePrueba;

struct ConduccionTest : ::testing::Test {
  Runtime rt;
  CochePrueba coche;
  ControlCochePlayer* control = nullptr;
  GestionarSalida* salida = nullptr;
  ScreenImage* acelerador = nullptr;
  ScreenImage* frenar = nullptr;

  void SetUp() override {
    // A global that outlives each test; it is set before the controller is created and put back in
    // TearDown.
    VariablesGlobales::control_seleccionado = 0;
    rt.set_frame_time(0.02f);
    rt.AddSystem(MakePhysicsWorld());
    rt.BeginBuild();
    acelerador = &rt.CreateObject("ControlACELERADOR").AddScript<ScreenImage>();
    // The two zones lie one above the other without overlapping, so a finger at the centre of one
    // never touches the other.
    acelerador->rect = {1098, 205.714f, 182, 182};
    frenar = &rt.CreateObject("ControlFRENAR").AddScript<ScreenImage>();
    frenar->rect = {1098, 14, 182, 182};
    Object& gl = rt.CreateObject("GameLogic");
    salida = &gl.AddScript<GestionarSalida>();

    Object& suelo = rt.CreateObject("Suelo");
    suelo.set_tag("Asfalto");
    // The box is 1 m thick, so its top face lies at y = 0.
    suelo.set_position(Vec3(0.0f, -0.5f, 0.0f));
    suelo.AddScript<BoxCollider>().size = Vec3(400.0f, 1.0f, 400.0f);

    Object& o = rt.CreateObject("Coche");
    o.set_position(Vec3(0.0f, 0.3f, 0.0f));
    // Overrides the template's 100 before the creation hooks run; the torques expected below are
    // worked out from 60.
    coche = ArmarCoche(o, [](ParametrosCoche& p) { p.engine_torque = 60.0f; });
    BoxCollider& caja = o.AddScript<BoxCollider>();
    // The box spans 0.3 to 0.9 m above the car's origin, which keeps it off the ground and leaves
    // the weight to the wheels.
    caja.centre = Vec3(0.0f, 0.6f, 0.0f);
    caja.size = Vec3(1.8f, 0.6f, 4.0f);
    control = &o.AddScript<ControlCochePlayer>();
    rt.EndBuild();
    salida->set_enabled(false);  // the start is given by hand
    rt.RunFrames(100);           // settle on the springs
  }
  void TearDown() override { VariablesGlobales::control_seleccionado = 0; }
};

TEST_F(ConduccionTest, TheCarStandsOnItsWheelsAndWaitsForTheStart) {
  for (Wheel* w : coche.ruedas) EXPECT_TRUE(w->grounded());
  // The throttle is held for 2 s without a start being given, so any movement would mean the
  // controller ignores the start flag.
  rt.input().PressFinger(0, acelerador->rect.Centre());
  rt.RunFrames(100);
  EXPECT_LT(control->GetVelocidadRigidbody(), 0.05f);
  EXPECT_NEAR(coche.objeto->position().z, 0.0f, 0.05f);
}

TEST_F(ConduccionTest, AcceleratingDrivesItForwardAndTheSpeedIsTheBodys) {
  salida->salida_permitida = true;
  rt.input().PressFinger(0, acelerador->rect.Centre());
  rt.RunFrames(150);  // 3 s
  const float v = glm::length(coche.cuerpo->velocity());
  EXPECT_GT(v, 2.0f);
  EXPECT_GT(coche.objeto->position().z, 2.0f);
  EXPECT_NEAR(control->GetVelocidadRigidbody(), v, 0.5f) << "read one step before";
  // The drag has a floor of 0.2, reached at 4 m/s; above that it grows with speed, for example 0.3
  // at 6 m/s.
  EXPECT_FLOAT_EQ(coche.cuerpo->drag, std::max(0.2f, control->GetVelocidadRigidbody() / 20.0f));
}

TEST_F(ConduccionTest, BrakingWhileRollingBackwardsPushesAFixedReverseTorque) {
  salida->salida_permitida = true;
  coche.parametros->input_frenos = 1.9f;  // -1 through the first gear: -120
  coche.cuerpo->set_velocity(Vec3(0.0f, 0.0f, -4.0f));
  // The velocity was set on the body alone; a few steps let the wheels take up the rolling
  // direction, which the brake rule depends on.
  rt.RunFrames(5);
  ASSERT_LT(coche.dd().rpm(), 0.0f) << "the wheels roll with the ground";
  rt.input().PressFinger(0, frenar->rect.Centre());
  rt.RunFrames(3);
  // Rolling backwards, the -120 that the brake strength would give is replaced by the fixed value.
  EXPECT_FLOAT_EQ(control->empuje, -1000.0f);
  for (Wheel* w : coche.ruedas) EXPECT_FLOAT_EQ(w->motor_torque, -1000.0f);
}

TEST_F(ConduccionTest, BrakingWhileRollingForwardUsesTheBrakeStrength) {
  salida->salida_permitida = true;
  coche.parametros->input_frenos = 1.9f;
  coche.cuerpo->set_velocity(Vec3(0.0f, 0.0f, 6.0f));
  rt.RunFrames(5);
  ASSERT_GT(coche.dd().rpm(), 0.0f);
  rt.input().PressFinger(0, frenar->rect.Centre());
  rt.RunFrames(3);
  // Engine torque 60 over the first gear ratio 0.5 gives 120, negative because the brake input is
  // -1.
  EXPECT_FLOAT_EQ(control->empuje, -60.0f / 0.5f);
  // The whole value goes to each wheel; it is not divided among the four.
  for (Wheel* w : coche.ruedas) EXPECT_FLOAT_EQ(w->motor_torque, -120.0f);
  rt.RunFrames(40);
  // The finger is still down, so the negative torque has acted for another 0.8 s.
  EXPECT_LT(glm::length(coche.cuerpo->velocity()), 6.0f) << "the reverse throttle slows it";
}

}  // namespace
}  // namespace rc
