// The chase camera as the player sees it: it settles at its distance and
// height behind the car without overshooting, the distance grows with speed,
// it turns the short way round, it stays put when detached at the end of the
// race, and it starts in the first view.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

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

// Watches one quantity approach its goal frame by frame: it must come
// closer every frame (or stay), never pass the goal, and end near it.
struct Acercamiento {
  const char* que;
  float objetivo;
  float anterior;
  bool lado_inicial;  // started above the goal

  Acercamiento(const char* q, float objetivo_, float inicio)
      : que(q), objetivo(objetivo_), anterior(inicio), lado_inicial(inicio > objetivo_) {}
  void Paso(float ahora, const std::string& caso, int f) {
    ASSERT_LE(std::abs(ahora - objetivo), std::abs(anterior - objetivo) + 1e-4f)
        << caso << ": the " << que << " moved away from " << objetivo << " at frame " << f;
    if (std::abs(ahora - objetivo) > 1e-4f) {
      ASSERT_EQ(ahora > objetivo, lado_inicial) << caso << ": the " << que << " overshot " << objetivo << " at frame " << f;
    }
    anterior = ahora;
  }
};

struct Ajuste {
  const char* caso;
  float velocidad;  // m/s, straight ahead
  float distancia;  // the view switcher's distance and height once the camera has settled (0: none)
  float altura;
};

class AcercamientoCamara : public SeguimientoTest, public ::testing::WithParamInterface<Ajuste> {
 protected:
  // Runs `frames` frames and checks that the distance behind the target and
  // the height above it approach their goals without overshooting.
  void Acercar(float distancia, float altura, int frames) {
    const std::string caso = GetParam().caso;
    Acercamiento d("distance", distancia, Distancia());
    Acercamiento y("height", Objetivo().y + altura, Camara().position().y);
    for (int f = 0; f < frames; ++f) {
      rt.Frame();
      d.Paso(Distancia(), caso, f);
      y.Paso(Camara().position().y, caso, f);
      if (HasFatalFailure()) return;
    }
    EXPECT_NEAR(Distancia(), distancia, 0.01f) << caso;
    EXPECT_NEAR(Camara().position().y, Objetivo().y + altura, 0.01f) << caso;
  }
};

TEST_P(AcercamientoCamara, SettlesAtItsDistanceAndHeightWithoutOvershooting) {
  const Ajuste a = GetParam();
  Montar(Vec3(0.0f, 0.0f, a.velocidad));
  // The first frame puts the camera where it settles when standing, behind
  // and above the point; from there it follows the speed and the views.
  rt.Frame();
  EXPECT_NEAR(Distancia(), 5.0f, 0.01f) << a.caso;
  EXPECT_NEAR(Camara().position().y, Objetivo().y + 1.5f, 0.01f) << a.caso;
  Acercar(5.0f + a.velocidad * kMultiplicador, 1.5f, 600);
  if (HasFatalFailure() || a.distancia == 0.0f) return;
  seguir->SetDistancia(a.distancia);
  seguir->SetAltura(a.altura);
  Acercar(a.distancia + a.velocidad * kMultiplicador, a.altura, 600);
}

INSTANTIATE_TEST_SUITE_P(Vistas, AcercamientoCamara,
                         ::testing::Values(Ajuste{"standing, first view", 0.0f, 0.0f, 0.0f},
                                           Ajuste{"standing, then farther and higher", 0.0f, 8.0f, 2.5f},
                                           Ajuste{"standing, then nearer and lower", 0.0f, 3.0f, 0.8f},
                                           Ajuste{"at 30 m/s, farther by the speed", 30.0f, 0.0f, 0.0f},
                                           Ajuste{"at 30 m/s, then nearer", 30.0f, 3.5f, 1.0f}));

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

struct Giro {
  const char* caso;
  float desde, hacia;  // the car's yaw before and after, degrees
  float giro;          // the camera's turn the short way round, degrees (+ right)
};

class GiroCamara : public SeguimientoTest, public ::testing::WithParamInterface<Giro> {};

TEST_P(GiroCamara, TurnsTheShortWayRoundWithoutOvershooting) {
  const Giro g = GetParam();
  Montar(Vec3(0.0f), g.desde);
  rt.RunFrames(120);
  ASSERT_NEAR(prueba::EnvolverAngulo(Rumbo(Camara()) - g.desde), 0.0, 0.01) << g.caso;
  coche->set_euler_angles(Vec3(0.0f, g.hacia, 0.0f));
  // The camera's turn since the car turned, unwrapped frame by frame: it
  // only ever grows toward the car's turn, and never past it.
  double girado = 0.0;
  float antes = Rumbo(Camara());
  for (int f = 0; f < 240; ++f) {
    rt.Frame();
    const float ahora = Rumbo(Camara());
    const double paso = prueba::EnvolverAngulo(ahora - antes);
    antes = ahora;
    girado += paso;
    ASSERT_GE(paso * g.giro, -1e-3) << g.caso << ": turned against the short way at frame " << f;
    ASSERT_LE(std::abs(girado), std::abs(g.giro) + 0.01) << g.caso << ": turned past the car at frame " << f;
  }
  EXPECT_NEAR(girado, g.giro, 0.05) << g.caso;
  // Settled behind the car along its new heading, at its distance and height.
  const Vec3 adelante = coche->forward();
  EXPECT_LT(glm::length(Camara().position() - (Objetivo() - adelante * 5.0f + Vec3(0, 1.5f, 0))), 0.01f) << g.caso;
}

INSTANTIATE_TEST_SUITE_P(Giros, GiroCamara,
                         ::testing::Values(Giro{"right across north", 350.0f, 10.0f, 20.0f},
                                           Giro{"left across north", 10.0f, 340.0f, -30.0f},
                                           Giro{"right", 50.0f, 90.0f, 40.0f},
                                           Giro{"left across south", 190.0f, 170.0f, -20.0f},
                                           Giro{"nearly half round to the right", 10.0f, 185.0f, 175.0f},
                                           Giro{"nearly half round to the left", 10.0f, 195.0f, -175.0f}));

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
