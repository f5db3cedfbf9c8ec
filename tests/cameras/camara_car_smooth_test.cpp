// The alternative chase camera: fixed height and distance back along its own
// heading, turning toward the car whichever way the car turned.
#include <gtest/gtest.h>

#include "cameras/camara_car_smooth.h"
#include "tests/cameras/escena_camaras.h"

namespace rc {
namespace {

// The camera starts with a yaw of its own, the car is made after it in the same scene, and the
// frames that follow bring the camera's yaw to the car's. SitioEsperado works out the position
// from the camera's current rotation rather than the car's, so it holds in the middle of a turn
// too. The turning test can therefore check two things in each frame: the yaw gap does not grow,
// and the position fits the rotation.
struct CarSmoothTest : ::testing::Test {
  Runtime rt;
  prueba::CochePlano coche;
  ScriptRef<CamaraCarSmooth> camara;

  void Montar(float rumbo) {
    rt.AddSystem(MakePhysicsWorld());
    prueba::CargarEscena(rt, [this, rumbo](Runtime& r) {
      Object& cam = r.CreateObject("CamaraAlternativa");
      // Yaw 200 is far from the headings the tests use, so a camera that kept it would be noticed.
      cam.set_euler_angles(Vec3(12.0f, 200.0f, 0.0f));
      CamaraCarSmooth& c = cam.AddScript<CamaraCarSmooth>();
      c.distancia = 6.0f;
      c.altura = 2.0f;
      c.smooth_rotacion = 0.01f;
      camara = cam.GetScript<CamaraCarSmooth>();
      coche = prueba::CrearCoche(r, Vec3(5.0f, 0.5f, 5.0f), rumbo, Vec3(0.0f));
    });
  }
  Object& Cam() { return camara->object(); }
  // Where the camera must be for its current rotation.
  Vec3 SitioEsperado() { return coche->position() + Vec3(0.0f, 2.0f, 0.0f) - Cam().forward() * 6.0f; }
};

TEST_F(CarSmoothTest, TakesTheCarsYawAtTheStartAndKeepsItsPitch) {
  Montar(50.0f);
  rt.Frame();
  const Vec3 e = Cam().euler_angles();
  EXPECT_NEAR(e.x, 12.0f, 1e-3f);
  EXPECT_NEAR(e.y, 50.0f, 1e-3f);
  EXPECT_LT(glm::length(Cam().position() - SitioEsperado()), 1e-4f);
}

struct Giro {
  const char* caso;
  float desde, hacia;  // the car's heading before and after the turn
};

class CarSmoothGiro : public CarSmoothTest, public ::testing::WithParamInterface<Giro> {};

TEST_P(CarSmoothGiro, TurnsTowardTheCarAndStaysBehindIt) {
  const Giro g = GetParam();
  Montar(g.desde);
  rt.RunFrames(5);
  coche->set_euler_angles(Vec3(0.0f, g.hacia, 0.0f));
  // The difference is wrapped before its size is taken: 10 minus 340 is -330, which wraps to a lag
  // of 30 degrees.
  auto retraso = [&] { return std::abs(prueba::EnvolverAngulo(prueba::Rumbo(Cam()) - g.hacia)); };
  float lag = retraso();
  for (int f = 0; f < 240; ++f) {
    rt.Frame();
    const float ahora = retraso();
    // A turn the long way round would first widen the gap and fail here.
    ASSERT_LE(ahora, lag + 1e-3f) << g.caso << ", frame " << f;
    lag = ahora;
    ASSERT_LT(glm::length(Cam().position() - SitioEsperado()), 1e-3f) << g.caso;
  }
  EXPECT_LT(lag, 1.0f) << g.caso;
}

INSTANTIATE_TEST_SUITE_P(Giros, CarSmoothGiro,
                         ::testing::Values(Giro{"to the right", 50.0f, 90.0f}, Giro{"to the left", 50.0f, 10.0f},
                                           Giro{"to the left across north", 10.0f, 340.0f},
                                           Giro{"to the right across north", 340.0f, 20.0f}));

}  // namespace
}  // namespace rc
