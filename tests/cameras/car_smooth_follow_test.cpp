// The chase camera: damped distance and yaw, lerped height, distance growing
// with speed, detaching at the end of the race, and the starting view.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "cameras/camara_cabina.h"
#include "cameras/cambio_camara.h"
#include "cameras/car_smooth_follow.h"
#include "race/game_logic.h"
#include "tests/cameras/escena_camaras.h"

namespace rc {
namespace {

using prueba::CochePlano;
using prueba::DistanciaHorizontal;
using prueba::Rumbo;

constexpr float kSuavAltura = 3.0f;
constexpr float kSuavRotacion = 0.25f;
constexpr float kSuavDistancia = 0.6f;
constexpr float kMultiplicador = 0.05f;

struct SeguimientoTest : ::testing::Test {
  Runtime rt;
  CochePlano coche;
  ScriptRef<CarSmoothFollow> seguir;

  void SetUp() override { rt.AddSystem(MakePhysicsWorld()); }

  // The chase camera alone, at the origin, and the car.
  void Montar(Vec3 velocidad, float yaw = 0.0f) {
    prueba::CargarEscena(rt, [this, velocidad, yaw](Runtime& r) {
      Object& cam = r.CreateObject("CamaraExterior");
      CarSmoothFollow& s = cam.AddScript<CarSmoothFollow>();
      s.smooth_altura = kSuavAltura;
      s.smooth_rotacion = kSuavRotacion;
      s.smooth_distancia = kSuavDistancia;
      s.multiplicador_distancia = kMultiplicador;
      seguir = cam.GetScript<CarSmoothFollow>();
      coche = prueba::CrearCoche(r, Vec3(3.0f, 0.5f, -2.0f), yaw, velocidad);
    });
  }
  Object& Camara() { return seguir->object(); }
  Vec3 Objetivo() { return coche.Punto(CarSmoothFollow::kObjetivo)->position(); }
  float Distancia() { return DistanciaHorizontal(Camara().position(), Objetivo()); }
};

TEST_F(SeguimientoTest, DistanceAndHeightFollowTheirSmoothingFrameByFrame) {
  Montar(Vec3(0.0f));
  const double dt = rt.options().frame_time;
  double d = 0.0, vd = 0.0;  // the smoothed distance starts at 0
  double y = 0.0;            // the camera starts at the origin
  for (int f = 0; f < 300; ++f) {
    rt.Frame();
    const double y_objetivo = Objetivo().y + 1.5;
    d = prueba::Amortiguar(d, 5.0, vd, kSuavDistancia, dt);
    y = y + (y_objetivo - y) * std::min(1.0, kSuavAltura * dt);
    ASSERT_NEAR(seguir->distancia_modificable_por_velocidad, d, 1e-4) << "frame " << f;
    ASSERT_NEAR(Distancia(), d, 1e-3) << "frame " << f;
    ASSERT_NEAR(Camara().position().y, y, 1e-3) << "frame " << f;
  }
  EXPECT_NEAR(Distancia(), 5.0f, 0.01f);
}

struct Marcha {
  float velocidad;  // m/s
  float rumbo;      // degrees
};

class DistanciaPorVelocidad : public SeguimientoTest, public ::testing::WithParamInterface<Marcha> {};

TEST_P(DistanciaPorVelocidad, SettlesAtTheBaseDistancePlusSpeedTimesTheMultiplier) {
  const Marcha m = GetParam();
  const Vec3 adelante = EulerToQuat(Vec3(0.0f, m.rumbo, 0.0f)) * Vec3(0.0f, 0.0f, 1.0f);
  Montar(adelante * m.velocidad, m.rumbo);
  rt.RunFrames(600);
  EXPECT_NEAR(seguir->velocidad_rigidbody, m.velocidad, 1e-3f);
  EXPECT_NEAR(Distancia(), 5.0f + m.velocidad * kMultiplicador, 2e-3f);
  EXPECT_NEAR(Camara().position().y, Objetivo().y + 1.5f, 1e-3f);
  // Behind the car along its heading, looking at the point followed.
  Vec3 atras = Camara().position() - Objetivo();
  atras.y = 0.0f;
  EXPECT_LT(glm::length(glm::normalize(atras) + adelante), 1e-3f);
  EXPECT_LT(glm::length(Camara().forward() - glm::normalize(Objetivo() - Camara().position())), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Velocidades, DistanciaPorVelocidad,
                         ::testing::Values(Marcha{0.0f, 0.0f},     // standstill: 5 m
                                           Marcha{30.0f, 0.0f},    // 30 m/s: 5 + 30 x multiplier
                                           Marcha{12.5f, 90.0f},   // heading east
                                           Marcha{40.0f, 225.0f}));

TEST_F(SeguimientoTest, YawTakesTheShortWayRoundWithTheDampedAngleApproach) {
  Montar(Vec3(0.0f), 10.0f);
  rt.RunFrames(120);
  ASSERT_NEAR(Rumbo(Camara()), 10.0f, 0.01f);
  // The car turns to 340 degrees: 30 to the left, across north.
  coche->set_euler_angles(Vec3(0.0f, 340.0f, 0.0f));
  const double dt = rt.options().frame_time;
  double a = 10.0, va = 0.0;
  for (int f = 0; f < 120; ++f) {
    rt.Frame();
    a = prueba::AmortiguarAngulo(a, 340.0, va, kSuavRotacion, dt);
    const double esperado = a < 0.0 ? a + 360.0 : a;
    const float rumbo = Rumbo(Camara());
    ASSERT_NEAR(std::abs(prueba::EnvolverAngulo(rumbo - esperado)), 0.0, 0.05) << "frame " << f;
    ASSERT_TRUE(rumbo <= 10.01f || rumbo >= 339.99f) << "went the long way round, at " << rumbo;
  }
  const Vec3 adelante = coche->forward();
  EXPECT_LT(glm::length(Camara().position() - (Objetivo() - adelante * 5.0f + Vec3(0, 1.5f, 0))), 0.01f);
}

TEST_F(SeguimientoTest, WithoutATargetTheCameraStaysWhereItIs) {
  Montar(Vec3(0.0f, 0.0f, 20.0f));
  rt.RunFrames(60);
  seguir->SetTarget(ObjectRef{});
  const Vec3 sitio = Camara().position();
  const Quat giro = Camara().rotation();
  const Vec3 antes = coche->position();
  rt.RunFrames(60);
  EXPECT_GT(glm::length(coche->position() - antes), 15.0f);  // the car drove on
  EXPECT_EQ(Camara().position(), sitio);
  EXPECT_EQ(Camara().rotation(), giro);
  // Given a target again, it follows again.
  seguir->SetTarget(coche.Punto(CarSmoothFollow::kObjetivo));
  rt.RunFrames(5);
  EXPECT_NE(Camara().position(), sitio);
}

TEST_F(SeguimientoTest, ABadDistanceSampleIsDroppedAndTheCameraRecovers) {
  Montar(Vec3(0.0f, 0.0f, 30.0f));
  rt.RunFrames(600);
  const float asentada = 5.0f + 30.0f * kMultiplicador;
  ASSERT_NEAR(Distancia(), asentada, 2e-3f);
  seguir->multiplicador_distancia = std::numeric_limits<float>::quiet_NaN();
  rt.RunFrames(30);
  EXPECT_NEAR(Distancia(), asentada, 2e-3f);  // the last sound distance is kept
  EXPECT_TRUE(std::isfinite(Camara().position().x));
  seguir->multiplicador_distancia = 0.1f;
  rt.RunFrames(600);
  EXPECT_NEAR(Distancia(), 5.0f + 30.0f * 0.1f, 2e-3f);  // and it approaches the new one
}

TEST(SeguimientoCarrera, TheDirectorDetachesTheCameraHalfASecondAfterTheEnd) {
  Runtime rt;
  rt.AddSystem(MakePhysicsWorld());
  GameLogic* director = nullptr;
  ScriptRef<CarSmoothFollow> seguir;
  rt.RegisterScene(GameLogic::kEscenaSiguiente, [](Runtime&) {});
  prueba::CargarEscena(rt, [&](Runtime& r) {
    director = &r.CreateObject("GameLogic").AddScript<GameLogic>();
    Object& cam = r.CreateObject("CamaraExterior");
    cam.AddScript<CarSmoothFollow>();
    seguir = cam.GetScript<CarSmoothFollow>();
    prueba::CrearCoche(r, Vec3(0.0f), 0.0f, Vec3(0.0f, 0.0f, 20.0f));
  });
  ASSERT_EQ(director->script_camara_exterior.get(), static_cast<CamaraSeguimiento*>(seguir.get()));
  rt.RunFrames(30);
  GameLogic::array_variables_contador[0] = GameLogic::kPosicionadoresCarrera;
  rt.Frame();
  ASSERT_TRUE(director->GetFinalCarrera());
  const float fin = TimeSinceStart();
  Object& cam = seguir->object();
  auto hasta = [&](float t) {
    while (TimeSinceStart() < fin + t - 1e-4f) rt.Frame();
    return cam.position();
  };
  const Vec3 a = hasta(0.4f);
  const Vec3 b = hasta(0.45f);
  EXPECT_GT(glm::length(b - a), 0.5f);  // still following the car
  const Vec3 c = hasta(0.6f);
  const Vec3 d = hasta(1.5f);
  EXPECT_EQ(c, d);
  EXPECT_FALSE(seguir->target);
}

// Which first-frame hook runs first must not matter: a race starts in view 0.
struct Orden {
  const char* caso;
  bool con_cambio;
  bool cambio_primero;
  float altura;
};

class VistaInicial : public ::testing::TestWithParam<Orden> {};

TEST_P(VistaInicial, StartsAtTheSwitchersFirstViewOrAtItsOwnValues) {
  const Orden o = GetParam();
  Runtime rt;
  rt.AddSystem(MakePhysicsWorld());
  ScriptRef<CarSmoothFollow> seguir;
  prueba::CargarEscena(rt, [&](Runtime& r) {
    auto cambio = [&] {
      if (o.con_cambio) r.CreateObject("GameLogic").AddScript<CambioCamara>();
    };
    if (o.cambio_primero) cambio();
    Object& cam = r.CreateObject("CamaraExterior");
    cam.AddScript<CarSmoothFollow>();
    seguir = cam.GetScript<CarSmoothFollow>();
    r.CreateObject("CamaraCabina").AddScript<CamaraCabina>();
    if (!o.cambio_primero) cambio();
    prueba::CrearCoche(r, Vec3(0.0f), 0.0f, Vec3(0.0f));
  });
  rt.RunFrames(300);
  EXPECT_FLOAT_EQ(seguir->altura, o.altura) << o.caso;
  EXPECT_FLOAT_EQ(seguir->distancia, 5.0f) << o.caso;
  EXPECT_NEAR(seguir->object().position().y, seguir->target->position().y + o.altura, 1e-3f) << o.caso;
}

INSTANTIATE_TEST_SUITE_P(Ordenes, VistaInicial,
                         ::testing::Values(Orden{"no switcher", false, false, 1.5f},
                                           Orden{"switcher made first", true, true, 0.8f},
                                           Orden{"switcher made last", true, false, 0.8f}));

}  // namespace
}  // namespace rc
