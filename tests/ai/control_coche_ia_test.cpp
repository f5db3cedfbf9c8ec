// The opponent's driver without a physics world: steering toward its lane,
// braking points, node advance, reversing out when stuck, gears, torque and
// the impact cut, drag, the start, and the detail switch by distance.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ai/control_coche_ia.h"
#include "ai/waypoint.h"
#include "platform/game.h"
#include "tests/ai/escena_ia.h"

namespace rc {
namespace {

using prueba::CocheIA;
using prueba::Enlazar;
using prueba::Nodo;
using prueba::Oponente;

constexpr float kDt = 0.02f;  // one physics tick per frame

// One opponent at the origin facing +z and a two-node path: `primero` at
// `p` (a braking point when asked) and a node far beyond it.
struct DriverTest : ::testing::Test {
  std::unique_ptr<Runtime> rt;
  CocheIA coche;
  ControlCocheIA* ia = nullptr;
  Waypoint* primero = nullptr;
  Waypoint* segundo = nullptr;

  void Construir(Vec3 p, bool frenada = false, int carril = 1) {
    // The old runtime is destroyed first, so two never exist at once. Pointers kept from an
    // earlier call must not be used after this; the members are all set anew below.
    rt.reset();
    rt = std::make_unique<Runtime>();
    rt->set_frame_time(kDt);
    rt->BeginBuild();
    primero = &Nodo(kNombrePrimerWaypoint, p, frenada);
    // 500 beyond the first node, so once the car moves on to it, it is far outside the 40 that
    // would count as reaching it.
    segundo = &Nodo("Waypoint_1", p + Vec3(0, 0, 500));
    // The two nodes link to each other, so the path has no end unless a test cuts it.
    Enlazar(*primero, *segundo);
    Enlazar(*segundo, *primero);
    coche = Oponente(Vec3(0));
    ia = coche.control;
    // A round torque keeps the expected wheel values easy to follow: 200 in the first gear (ratio
    // 0.5) and 50 at gear index 2 (ratio 2).
    ia->SetEngineTorque(100);
    ia->SetCarril(carril);
    rt->EndBuild();
  }
  // Wheels 0 and 1 are the front pair, left then right; 2 and 3 are the rear. The index is not
  // checked.
  Wheel& Rueda(int i) const { return *coche.ruedas[static_cast<std::size_t>(i)]; }
};

TEST_F(DriverTest, SteersBySidewaysShareOfTheTargetAndTurnsHardRightWhenItIsBehind) {
  struct Caso {
    const char* caso;
    Vec3 objetivo;
    float giro;
    float angulo;  // front steer after the next physics tick
  };
  // Ahead of the car the input is the sideways part of the level direction: for (60, 0, 60) it is
  // 60 / 84.85 = 0.7071. The wheel angle is 22 degrees times the input, so that case gives 15.556.
  // A target behind gives a fixed 2, hence 44 degrees, on either side.
  const Caso casos[] = {
      {"straight ahead", Vec3(0, 0, 100), 0.0f, 0.0f},
      {"directly to the right (level counts as ahead)", Vec3(50, 0, 0), 1.0f, 22.0f},
      {"directly to the left", Vec3(-50, 0, 0), -1.0f, -22.0f},
      {"45 degrees right", Vec3(60, 0, 60), 0.70710678f, 15.556349f},
      {"ahead and high above: height is ignored", Vec3(0, 80, 100), 0.0f, 0.0f},
      {"slightly behind on the right", Vec3(50, 0, -1), 2.0f, 44.0f},
      {"behind on the left: still hard right", Vec3(-50, 0, -50), 2.0f, 44.0f},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.caso);
    // Each case gets a fresh world, so no steering, target or stuck time carries over from the one
    // before.
    Construir(k.objetivo);
    ia->velocidad_rigidbody = 10.0f;
    ia->NavigateTowardsWaypoint();
    EXPECT_NEAR(ia->input_giro, k.giro, 1e-5f);
    EXPECT_FLOAT_EQ(ia->input_motor, 1.0f) << "full throttle either way";
    // The navigation step only sets the inputs; the wheels receive them in the physics tick, so it
    // has to run before the angles are checked.
    ia->OnPhysicsTick();
    EXPECT_NEAR(Rueda(0).steer_angle, k.angulo, 1e-3f) << "front-left";
    EXPECT_FLOAT_EQ(Rueda(1).steer_angle, Rueda(0).steer_angle) << "front-right follows front-left";
    EXPECT_FLOAT_EQ(Rueda(2).steer_angle, 0.0f) << "rear wheels never steer";
    EXPECT_EQ(ia->active_waypoint.get(), primero) << "target farther than 40";
  }
}

TEST_F(DriverTest, BrakesForABrakingPointOnlyWhenFastAndClose) {
  struct Caso {
    const char* caso;
    bool frenada;
    float distancia;
    float v;
    float motor;
  };
  // The two limits differ at the edge: a speed of exactly 45 already brakes, while a distance of
  // exactly 80 does not. Each case changes one condition and keeps the others fulfilled.
  const Caso casos[] = {
      {"50 m/s, 60 away", true, 60, 50, -1},
      {"44 m/s keeps going", true, 60, 44, 1},
      {"exactly the minimum speed brakes", true, 60, 45, -1},
      {"exactly 80 away is not yet within", true, 80, 50, 1},
      {"just within 80", true, 79.9f, 50, -1},
      {"a plain node never brakes", false, 60, 50, 1},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.caso);
    Construir(Vec3(0, 0, k.distancia), k.frenada);
    ia->velocidad_rigidbody = k.v;
    ia->NavigateTowardsWaypoint();
    EXPECT_FLOAT_EQ(ia->input_motor, k.motor);
  }

  // The distance is to this car's lane point, not to the node.
  Construir(Vec3(0, 0, 79), true, 2);  // lane 2: 6 to the right, 79.2 away
  ia->velocidad_rigidbody = 50.0f;
  ia->NavigateTowardsWaypoint();
  EXPECT_FLOAT_EQ(ia->input_motor, -1.0f);
  // The node itself is inside 80, so a distance measured to it would brake. The lane point at 80.1
  // is what keeps the throttle open.
  Construir(Vec3(0, 0, 79.9f), true, 0);  // lane 0: 80.1 away
  ia->velocidad_rigidbody = 50.0f;
  ia->NavigateTowardsWaypoint();
  EXPECT_FLOAT_EQ(ia->input_motor, 1.0f);
}

TEST_F(DriverTest, MovesToTheNextNodeWithinTheMinimumDistanceOfItsLanePoint) {
  struct Caso {
    const char* caso;
    Vec3 nodo;
    int carril;
    bool avanza;
  };
  // The limit is 40, not included. A lane 6 to the side of a node 39.8 ahead is sqrt(39.8² + 6²) =
  // 40.25 away and is not reached; one 2.5 to the side of a node 39 ahead is 39.08 away and is.
  const Caso casos[] = {
      {"centre lane 39.9 ahead", Vec3(0, 0, 39.9f), 1, true},
      {"centre lane exactly 40 ahead", Vec3(0, 0, 40), 1, false},
      {"node within 40 but lane 2 point 40.25 away", Vec3(0, 0, 39.8f), 2, false},
      {"lane 3 point 2.5 left of a node 39 ahead", Vec3(0, 0, 39), 3, true},
      {"a node behind within reach is passed too", Vec3(0, 0, -30), 1, true},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.caso);
    Construir(k.nodo, false, k.carril);
    ia->velocidad_rigidbody = 20.0f;
    ia->NavigateTowardsWaypoint();
    EXPECT_EQ(ia->active_waypoint.get(), k.avanza ? segundo : primero);
  }
}

TEST_F(DriverTest, TheEndOfAnOpenPathLetsTheCarRollToAStop) {
  Construir(Vec3(0, 0, 20));
  // Cut after the build, so the car already has this node as its target and, at 20 away, reaches
  // it on the next navigation step.
  primero->next = {};  // an unconnected node
  ia->velocidad_rigidbody = 20.0f;
  ia->NavigateTowardsWaypoint();
  EXPECT_FALSE(ia->active_waypoint) << "reached, with nothing after it";
  for (int i = 0; i < 5; ++i) rt->Frame();  // no hook may fail on the missing node
  EXPECT_FLOAT_EQ(ia->input_motor, 0.0f);
  EXPECT_FLOAT_EQ(ia->input_giro, 0.0f);
  EXPECT_FLOAT_EQ(Rueda(3).motor_torque, 0.0f);
  // Without a target node, a lane point is the world origin.
  EXPECT_EQ(ia->GetCarrilWaypoint(1), Vec3(0));
}

TEST_F(DriverTest, StandingOnTheTargetPointSteersStraight) {
  Construir(Vec3(0, 0, 200));
  ia->SetCarril(7);  // the world origin, where the car stands
  ia->velocidad_rigidbody = 5.0f;
  ia->NavigateTowardsWaypoint();
  // The direction to the target has zero length here, and dividing by that length would give NaN,
  // which would then spread to the wheel angles.
  EXPECT_FALSE(std::isnan(ia->input_giro));
  EXPECT_FLOAT_EQ(ia->input_giro, 0.0f);
}

TEST_F(DriverTest, StuckBelowOneMetrePerSecondForTwoSecondsReversesStraightForTwo) {
  Construir(Vec3(30, 0, 300));  // far ahead on the right: the car steers right
  ia->velocidad_rigidbody = 0.5f;  // no body: the speed stays what the test says

  int conduciendo = 0;
  // Counts frames until the throttle turns negative: 2 s are 100 frames of 0.02 s, with two frames
  // of tolerance. The cap of 1000 ends the loop if the car never reverses.
  while (ia->input_motor >= 0.0f && conduciendo < 1000) {
    rt->Frame();
    ++conduciendo;
  }
  EXPECT_NEAR(conduciendo * kDt, 2.0f, 2 * kDt) << "reverses after 2 s below 1 m/s";
  EXPECT_TRUE(ia->desatascando_vehiculo);

  int marcha_atras = 0;
  while (ia->input_motor < 0.0f && marcha_atras < 1000) {
    EXPECT_FLOAT_EQ(ia->input_giro, 0.0f) << "straight back";
    EXPECT_LT(Rueda(2).motor_torque, 0.0f);
    EXPECT_FLOAT_EQ(Rueda(2).motor_torque, -200.0f) << "full reverse: 100 / 0.5";
    // Going faster while reversing does not cut the manoeuvre short.
    ia->velocidad_rigidbody = marcha_atras < 50 ? 0.5f : 3.0f;
    rt->Frame();
    ++marcha_atras;
  }
  EXPECT_NEAR(marcha_atras * kDt, 2.0f, 2 * kDt);
  EXPECT_FALSE(ia->desatascando_vehiculo);
  EXPECT_FLOAT_EQ(ia->tiempo_parado, 0.0f);
  EXPECT_FLOAT_EQ(ia->input_motor, 1.0f) << "drives on";
  EXPECT_GT(ia->input_giro, 0.0f);

  // Moving again clears the count: short stops never trigger it.
  for (int i = 0; i < 80; ++i) rt->Frame();
  // The 80 slow frames before and after this are 1.6 s each, below the 2 s limit, but together
  // they make 3.2 s. The car keeps driving only if this single faster frame clears the count.
  ia->velocidad_rigidbody = 5.0f;
  rt->Frame();
  EXPECT_FLOAT_EQ(ia->tiempo_parado, 0.0f);
  ia->velocidad_rigidbody = 0.5f;
  for (int i = 0; i < 80; ++i) rt->Frame();
  EXPECT_FLOAT_EQ(ia->input_motor, 1.0f);
}

TEST_F(DriverTest, GearsFollowTheSharedChangeSpeeds) {
  Construir(Vec3(0, 0, 300));
  struct Caso {
    float kmh;
    int marcha;
  };
  // The values lie close to the change speeds 80, 110, 130, 150, 170 and 190, mostly 0.1 to either
  // side, so a shifted limit shows up at once. The same car runs through them in rising order, and
  // above 190 the gear stays at 6.
  const Caso casos[] = {{0, 0},     {79.9f, 0}, {80.1f, 1}, {109.9f, 1}, {110.1f, 2}, {129.9f, 2}, {130.1f, 3},
                        {150.1f, 4}, {169.9f, 4}, {170.1f, 5}, {189.9f, 5}, {190.1f, 6}, {400, 6}};
  for (const Caso& k : casos) {
    ia->velocidad_rigidbody = k.kmh / 3.6f;
    ia->CambioDeMarchas();
    EXPECT_EQ(ia->marcha_actual, k.marcha) << k.kmh << " km/h";
    EXPECT_NEAR(ia->velocidad_rigidbody_km_h, k.kmh, 1e-3f);
  }
}

TEST_F(DriverTest, AllFourWheelsGetTorqueOverTheGearRatioAndTheHitCarLosesIt) {
  Construir(Vec3(0, 0, 300));
  // The player and a second opponent join the world that is already running; the second one shows
  // that an impact affects only the car that was hit.
  rt->BeginBuild();
  prueba::Player player = prueba::CochePlayer(Vec3(0, 0, -500), false);
  CocheIA otro = Oponente(Vec3(20, 0, 0), "Player_IA_1");
  otro.control->SetEngineTorque(100);
  rt->EndBuild();
  // The collision names the hit car by its tag, so this car needs one that differs from the other
  // opponent's.
  coche.objeto->set_tag("Player_IA_3");
  ia->OnFirstFrame();  // its own ran before the player existed
  rt->Frame();
  ASSERT_EQ(ia->script_colisionador.get(), player.colisionador);

  // 115 km/h lies between the change speeds 110 and 130, so the gear index is 2 and each wheel
  // gets 100 / 2 = 50.
  ia->velocidad_rigidbody = 115.0f / 3.6f;  // gear 2, ratio 2
  ia->CambioDeMarchas();
  ia->OnPhysicsTick();
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Rueda(i).motor_torque, 50.0f) << "wheel " << i;
  EXPECT_FLOAT_EQ(ia->empuje, 50.0f);

  // Both the flag and the matching tag are needed to cut the torque. The later steps take away one
  // at a time, first the tag and then the flag, and the torque returns each time.
  player.colisionador->impactando_con_ia = true;
  player.colisionador->tag_player_ia = "Player_IA_3";
  ia->OnPhysicsTick();
  otro.control->OnPhysicsTick();
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Rueda(i).motor_torque, 0.0f) << "the hit car, wheel " << i;
  // The other car never changed gear: at index 0 its ratio is 0.5, and 100 / 0.5 = 200.
  EXPECT_FLOAT_EQ(otro.ruedas[0]->motor_torque, 200.0f) << "the others keep theirs";

  // A wall impact leaves the tag at "null": nobody loses drive.
  player.colisionador->tag_player_ia = "null";
  ia->OnPhysicsTick();
  EXPECT_FLOAT_EQ(Rueda(0).motor_torque, 50.0f);
  player.colisionador->impactando_con_ia = false;
  player.colisionador->tag_player_ia = "Player_IA_3";
  ia->OnPhysicsTick();
  EXPECT_FLOAT_EQ(Rueda(0).motor_torque, 50.0f) << "the impact is over";
}

TEST_F(DriverTest, HeldAtTheStartWithNoTorqueAndNoStuckCount) {
  rt = std::make_unique<Runtime>();
  rt->set_frame_time(kDt);
  rt->BeginBuild();
  // The start lights are created in the same build as the car, so it can find them and wait for
  // their permission.
  GestionarSalida& salida = prueba::Salida();
  // The node lies to the right, so a car that drives has to steer; a straight wheel on the grid
  // therefore shows that the car is really held.
  Waypoint& a = Nodo(kNombrePrimerWaypoint, Vec3(40, 0, 100));
  Waypoint& b = Nodo("B", Vec3(0, 0, 600));
  Enlazar(a, b);
  Enlazar(b, a);
  coche = Oponente(Vec3(0));
  ia = coche.control;
  ia->SetEngineTorque(100);
  rt->EndBuild();

  // 200 frames are twice the 2 s after which a standing car would reverse, so a count that ran on
  // the grid would show.
  for (int i = 0; i < 200; ++i) rt->Frame();  // 4 s on the grid
  EXPECT_EQ(ia->script_gestionar_salida.get(), &salida);
  EXPECT_FLOAT_EQ(ia->input_motor, 0.0f);
  EXPECT_FLOAT_EQ(Rueda(0).steer_angle, 0.0f);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Rueda(i).motor_torque, 0.0f);
  EXPECT_FLOAT_EQ(ia->tiempo_parado, 0.0f) << "waiting on the grid is not being stuck";

  // The permission is set by hand, so the test does not depend on the timing of the lights.
  salida.salida_permitida = true;
  rt->RunFrames(2);
  EXPECT_FLOAT_EQ(ia->input_motor, 1.0f);
  EXPECT_GT(Rueda(0).steer_angle, 0.0f);
  EXPECT_FLOAT_EQ(Rueda(3).motor_torque, 200.0f);
}

TEST_F(DriverTest, DragIsSpeedOverTheDivisorWithAFloor) {
  rt = std::make_unique<Runtime>();
  rt->BeginBuild();
  coche = Oponente(Vec3(0), "Player_IA_0", true);
  ia = coche.control;
  rt->EndBuild();
  // The drag is written through this reference, and the test reads it back from the same body.
  ia->rigidbody_car = ScriptRef<RigidBody>(coche.objeto, coche.cuerpo);
  struct Caso {
    float divisor, v, drag;
  };
  // Drag is speed / divisor, but at least 0.2: 90 / 300 = 0.3 stands, while 30 / 300 = 0.1 is
  // raised to 0.2. A divisor of 0 gives the floor as well, with no division by zero reaching the
  // body.
  const Caso casos[] = {{300, 0, 0.2f}, {300, 30, 0.2f}, {300, 60, 0.2f}, {300, 90, 0.3f},
                        {300, 150, 0.5f}, {100, 50, 0.5f}, {0, 50, 0.2f}};
  for (const Caso& k : casos) {
    ia->divisor_drag = k.divisor;
    ia->velocidad_rigidbody = k.v;
    ia->OnFrame();
    EXPECT_NEAR(coche.cuerpo->drag, k.drag, 1e-6f) << "divisor " << k.divisor << ", " << k.v << " m/s";
  }
}

TEST_F(DriverTest, DetailFollowsTheDistanceToThePlayerTwiceASecond) {
  rt = std::make_unique<Runtime>();
  rt->set_frame_time(0.125f);  // exact in binary: four frames make 0.5 s
  rt->BeginBuild();
  prueba::Player player = prueba::CochePlayer(Vec3(0, 0, 14.9f), false);
  coche = Oponente(Vec3(0));
  ia = coche.control;
  Object& malla = CreateObject("Malla", &*coche.objeto);
  Object& alta = CreateObject("Alta", &*coche.objeto);
  Object& baja = CreateObject("Baja", &*coche.objeto);
  ia->mesh_car = malla.ref();
  ia->ruedas_alta_calidad = alta.ref();
  ia->ruedas_baja_calidad = baja.ref();
  rt->EndBuild();
  baja.SetActive(false);
  Object& p = *player.objeto;

  // Four frames make exactly 0.5 s and the check needs more than that, so the distance still has
  // its initial 0; the fifth frame makes the first measurement.
  rt->RunFrames(4);
  EXPECT_FLOAT_EQ(ia->GetDistanciaAlPlayer(), 0.0f) << "0.5 s is not yet above the period";
  rt->Frame();
  EXPECT_NEAR(ia->GetDistanciaAlPlayer(), 14.9f, 1e-4f);
  EXPECT_TRUE(malla.active_self());
  EXPECT_TRUE(alta.active_self());
  EXPECT_FALSE(baja.active_self());

  struct Caso {
    float distancia;
    bool malla, alta, baja;
  };
  // The order matters because the same car goes through all cases. Beyond 200 only the body
  // changes and the wheels keep their last state: low detail at 200.1, coming from 199, but high
  // detail at 250, coming from 14.
  const Caso casos[] = {
      {15.0f, true, true, false},   // up to 15: high detail
      {15.1f, true, false, true},
      {199.0f, true, false, true},
      {200.1f, false, false, true},  // body hidden, wheels as they were
      {14.0f, true, true, false},
      {250.0f, false, true, false},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.distancia);
    p.set_position(Vec3(0, 0, k.distancia));
    // The count starts again after each check, so every case needs five frames: four in which the
    // old distance must stand, and one that measures the new one.
    rt->RunFrames(4);
    EXPECT_NE(ia->GetDistanciaAlPlayer(), k.distancia) << "between checks the old distance stands";
    rt->RunFrames(1);
    EXPECT_NEAR(ia->GetDistanciaAlPlayer(), k.distancia, 1e-3f);
    EXPECT_EQ(malla.active_self(), k.malla);
    EXPECT_EQ(alta.active_self(), k.alta);
    EXPECT_EQ(baja.active_self(), k.baja);
  }
}

}  // namespace
}  // namespace rc
