// The visible wheels: placement on the ground or hanging in the air, the
// doubled steering turn with its smoothing, and the spin with the car's speed.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "platform/game.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "vehicle/rueda.h"
#include "vehicle/rueda_coches_exposicion.h"

namespace rc {
namespace {

// Yaw of `q` relative to `base`, in degrees in (-180, 180].
float GuinadaRelativa(const Quat& base, const Quat& q) {
  // Working in the frame of `base` makes the result independent of how the car faces: a forward of
  // (0.34, 0, 0.94) there reads as +20 degrees, toward +x.
  const Vec3 f = glm::inverse(base) * q * Vec3(0.0f, 0.0f, 1.0f);
  return std::atan2(f.x, f.z) * kRadToDeg;
}

// Spin of a local rotation about x, in degrees: positive turns +z toward -y.
float GiroX(const Quat& q) {
  const Vec3 f = q * Vec3(0.0f, 0.0f, 1.0f);
  return std::atan2(-f.y, f.z) * kRadToDeg;
}

void ExpectVec(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(RuedaPosicion, SobreElSueloALaAlturaDelRadioYEnElAireColgandoTodoElRecorrido) {
  const Vec3 arriba = glm::normalize(Vec3(0.0f, 1.0f, 0.2f));  // a car on a slope
  const Vec3 centro(1.0f, 2.0f, 3.0f);
  RayHit hit;
  // The point lies 0.51 m below the centre along `arriba`, so the expected model sits 0.35 m back
  // up from it, about 0.16 m under the centre.
  hit.point = Vec3(1.0f, 1.5f, 2.9f);
  ExpectVec(Rueda::PosicionModelo(centro, arriba, hit, 0.3f, 0.35f), hit.point + arriba * 0.35f);
  // Without a hit the radius plays no part: the wheel hangs by the 0.3 m of travel alone.
  ExpectVec(Rueda::PosicionModelo(centro, arriba, std::nullopt, 0.3f, 0.35f), centro - arriba * 0.3f);
}

// Angles are in degrees, and `esperado` is measured from the wheel's own rotation, not from the
// world. `nombre` becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct CasoGiro {
  std::string nombre;
  float guinada_rueda, steer, esperado;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; it makes a failure show the case's name.
void PrintTo(const CasoGiro& c, std::ostream* os) { *os << c.nombre; }

class RuedaGiroObjetivo : public ::testing::TestWithParam<CasoGiro> {};

TEST_P(RuedaGiroObjetivo, GiraElDobleDelAnguloSobreElEjeDeLaRueda) {
  const CasoGiro& c = GetParam();
  // The 5 and -3 degrees of tilt keep the wheel's up axis apart from the world's, so the turn has
  // to be about the wheel's own axis.
  const Quat rueda = EulerToQuat(Vec3(5.0f, c.guinada_rueda, -3.0f));
  EXPECT_NEAR(GuinadaRelativa(rueda, Rueda::RotacionObjetivo(rueda, c.steer)), c.esperado, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Angulos, RuedaGiroObjetivo,
                         ::testing::Values(CasoGiro{"Recta", 0.0f, 0.0f, 0.0f}, CasoGiro{"Derecha10", 0.0f, 10.0f, 20.0f},
                                           CasoGiro{"Izquierda15", 0.0f, -15.0f, -30.0f},
                                           CasoGiro{"CocheGirado90", 90.0f, 10.0f, 20.0f},
                                           CasoGiro{"CocheGirado200", 200.0f, -5.0f, -10.0f}),
                         [](const ::testing::TestParamInfo<CasoGiro>& i) { return i.param.nombre; });

struct CasoPaso {
  std::string nombre;
  float velocidad, velocidad_giro, rpm_rueda, esperado;
};
void PrintTo(const CasoPaso& c, std::ostream* os) { *os << c.nombre; }

class RuedaGiroPaso : public ::testing::TestWithParam<CasoPaso> {};

TEST_P(RuedaGiroPaso, GradosPorPaso) {
  const CasoPaso& c = GetParam();
  // Speed, spin factor and step multiply to the size, 10 x 100 x 0.02 = 20 degrees. The rpm gives
  // only the sign: 300 is forward, while -300 and 0 both give -20.
  EXPECT_NEAR(Rueda::GiroPaso(c.velocidad, c.velocidad_giro, c.rpm_rueda, 0.02f), c.esperado, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Sentidos, RuedaGiroPaso,
                         ::testing::Values(CasoPaso{"Adelante", 10.0f, 100.0f, 300.0f, 20.0f},
                                           CasoPaso{"MarchaAtrasMismoRitmo", 10.0f, 100.0f, -300.0f, -20.0f},
                                           CasoPaso{"RuedaQuietaCuentaComoAtras", 10.0f, 100.0f, 0.0f, -20.0f},
                                           CasoPaso{"Parado", 0.0f, 100.0f, 300.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<CasoPaso>& i) { return i.param.nombre; });

// A car floating high above nothing, so the wheels hang.
struct RuedaScriptTest : ::testing::Test {
  Runtime rt;
  RigidBody* cuerpo = nullptr;
  Wheel* wheel = nullptr;
  Object* soporte = nullptr;
  Object* modelo = nullptr;
  Object* llanta = nullptr;
  Rueda* rueda = nullptr;

  void SetUp() override {
    rt.set_frame_time(GameTime::kPhysicsStep);  // one physics tick a frame
    rt.AddSystem(MakePhysicsWorld());
    rt.BeginBuild();
    Object& coche = rt.CreateObject("Coche");
    coche.set_position(Vec3(10.0f, 5.0f, -4.0f));
    coche.set_euler_angles(Vec3(0.0f, 90.0f, 0.0f));
    cuerpo = &coche.AddScript<RigidBody>();
    // Without gravity the car stays at the height set above, and no frame changes the expected
    // positions by a fall.
    cuerpo->use_gravity = false;
    soporte = &rt.CreateObject("FrontLeftWheel", &coche);
    soporte->set_local_position(Vec3(-0.8f, 0.3f, 1.3f));
    wheel = &soporte->AddScript<Wheel>();
    wheel->suspension_distance = 0.3f;
    wheel->radius = 0.35f;
    // The model is a sibling of the mount, not its child, so it reaches the wheel's place only if
    // the script puts it there.
    modelo = &rt.CreateObject("RuedaVisible", &coche);
    // Spin goes on this child and steering on its parent, which lets the tests read each rotation
    // separately.
    llanta = &rt.CreateObject("Llanta", modelo);
    rueda = &modelo->AddScript<Rueda>();
    rueda->wheel_collider_rueda = soporte->GetScript<Wheel>();
    rueda->rueda_rotacion_x = llanta->ref();
    rueda->rigidbody_car = coche.GetScript<RigidBody>();
    rueda->velocidad_giro = 100.0f;
    rt.EndBuild();
  }
};

TEST_F(RuedaScriptTest, EnElAireCuelgaTodoElRecorridoBajoElCentro) {
  rt.Frame();
  ExpectVec(rueda->centro_collider_rueda, soporte->position());
  // The mount is at y = 5.3 (5 + 0.3), so the model must hang at y = 5.0.
  ExpectVec(modelo->position(), soporte->position() - soporte->up() * 0.3f);
}

TEST_F(RuedaScriptTest, ElModeloSeAcercaAlDobleDelGiroConSuavizado) {
  wheel->steer_angle = 10.0f;
  rt.Frame();
  // Factor smooth x step = 0.2 of the way toward 20 degrees.
  const float primero = GuinadaRelativa(soporte->rotation(), modelo->rotation());
  // One frame covers 0.2 x 20 = 4 degrees; the bounds leave a degree on either side.
  EXPECT_GT(primero, 3.0f);
  EXPECT_LT(primero, 5.0f);
  // Each frame leaves 0.8 of the gap, so after 100 more the rest of the 20 degrees is far below
  // the tolerance.
  for (int i = 0; i < 100; ++i) rt.Frame();
  EXPECT_NEAR(GuinadaRelativa(soporte->rotation(), modelo->rotation()), 20.0f, 1e-2f);
}

TEST_F(RuedaScriptTest, GiraConLaVelocidadDelCoche) {
  // The wheel does not turn (no world): that counts as backward.
  cuerpo->set_velocity(Vec3(0.0f, 0.0f, 10.0f));
  rt.Frame();
  // The velocity runs along z, across a car yawed 90 degrees, yet it counts in full: the spin
  // takes the length of the velocity, not its forward part.
  EXPECT_NEAR(GiroX(llanta->local_rotation()), -10.0f * 100.0f * GameTime::kPhysicsStep, 1e-3f);
  rt.Frame();
  // The spin adds up: two frames of -20 degrees each.
  EXPECT_NEAR(GiroX(llanta->local_rotation()), -40.0f, 1e-3f);
}

TEST_F(RuedaScriptTest, SoloGiroNoColocaNiGiraElModelo) {
  rueda->solo_giro = true;
  wheel->steer_angle = 10.0f;
  // The model still sits at the car's origin, away from the mount, so any placement by the script
  // would show as a change here.
  const Vec3 posicion = modelo->local_position();  // the car itself moves
  const Quat rotacion = modelo->rotation();
  cuerpo->set_velocity(Vec3(5.0f, 0.0f, 0.0f));
  rt.Frame();
  ExpectVec(modelo->local_position(), posicion);
  EXPECT_NEAR(GuinadaRelativa(rotacion, modelo->rotation()), 0.0f, 1e-4f);
  // 5 x 100 x 0.02 = 10 degrees, negative because the wheel's rpm is zero.
  EXPECT_NEAR(GiroX(llanta->local_rotation()), -10.0f, 1e-3f);
}

TEST_F(RuedaScriptTest, SobreElSueloSeApoyaEnElPuntoTocado) {
  rt.BeginBuild();
  Object& suelo = rt.CreateObject("Suelo");
  suelo.set_tag("Asfalto");
  suelo.set_position(Vec3(10.0f, -0.5f, -4.0f));
  suelo.AddScript<BoxCollider>().size = Vec3(40.0f, 1.0f, 40.0f);  // top face at y = 0
  rt.EndBuild();
  // Mount 0.5 m above the ground, within the 0.65 m the ray reaches.
  cuerpo->kinematic = true;
  soporte->parent()->set_position(Vec3(10.0f, 0.2f, -4.0f));
  rt.Frame();
  EXPECT_NEAR(rueda->hit.point.y, 0.0f, 1e-3f);
  EXPECT_EQ(rueda->hit.object, suelo.ref());
  // The height is the radius above the ground at y = 0; a hanging wheel would be at 0.5 - 0.3 =
  // 0.2 instead.
  ExpectVec(modelo->position(), Vec3(soporte->position().x, 0.35f, soporte->position().z), 1e-3f);
}

TEST_F(RuedaScriptTest, LaRuedaDeExposicionSoloSeColoca) {
  Object& expuesta = rt.CreateObject("RuedaExpuesta");
  const Quat rotacion = EulerToQuat(Vec3(0.0f, 33.0f, 0.0f));
  expuesta.set_rotation(rotacion);
  RuedaCochesExposicion& e = expuesta.AddScript<RuedaCochesExposicion>();
  e.wheel_collider_rueda = soporte->GetScript<Wheel>();
  // The steering is set so that a display wheel that followed it would lose its own yaw of 33
  // degrees and fail the last check.
  wheel->steer_angle = 10.0f;
  rt.Frame();
  ExpectVec(e.centro_collider_rueda, soporte->position());
  ExpectVec(expuesta.position(), soporte->position() - soporte->up() * 0.3f);
  EXPECT_NEAR(GuinadaRelativa(rotacion, expuesta.rotation()), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace rc
