// The cockpit camera: exactly at its viewpoint of the car, moving and turning
// with it, and finding the viewpoints of a car made after it.
#include <gtest/gtest.h>

#include "cameras/camara_cabina.h"
#include "platform/camera.h"
#include "tests/cameras/escena_camaras.h"

namespace rc {
namespace {

// A scene holds the camera object with a lens as its child, and a car that may be made before it,
// after it or not at all. Montar loads that scene, CambiarPosicion picks a viewpoint by index, and
// a frame is run before the camera's place is checked. ExpectEnElPunto compares the camera with
// the car's own viewpoint object, so the tests need no coordinates for it.
struct CabinaTest : ::testing::Test {
  Runtime rt;
  prueba::CochePlano coche;
  ScriptRef<CamaraCabina> cabina;

  void SetUp() override { rt.AddSystem(MakePhysicsWorld()); }
  void Montar(bool coche_antes) {
    prueba::CargarEscena(rt, [this, coche_antes](Runtime& r) {
      if (coche_antes) coche = prueba::CrearCoche(r, Vec3(4.0f, 0.5f, 7.0f), 20.0f, Vec3(3.0f, 0.0f, 8.0f));
      Object& cam = r.CreateObject("CamaraCabina");
      cam.AddScript<CamaraCabina>();
      cabina = cam.GetScript<CamaraCabina>();
      r.CreateObject("Lente", &cam).AddScript<ViewCamera>();
    });
  }
  void ExpectEnElPunto(const char* nombre) {
    const ObjectRef punto = coche.Punto(nombre);
    ASSERT_TRUE(punto);
    const Object& cam = cabina->object();
    EXPECT_LT(glm::length(cam.position() - punto->position()), 1e-5f) << nombre;
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_GT(std::abs(glm::dot(cam.rotation(), punto->rotation())), 1.0f - 1e-6f) << nombre;
  }
};

TEST_F(CabinaTest, SitsExactlyAtTheViewpointAsTheCarMovesAndTurns) {
  Montar(true);
  EXPECT_EQ(cabina->esta_camara.get(), cabina->object().FindChild("Lente")->GetScript<ViewCamera>().get());
  EXPECT_EQ(cabina->objetivo_actual, coche.Punto(CamaraCabina::kObjetivos[0]));
  for (int f = 0; f < 40; ++f) {
    // The yaw runs from 20 to 137 degrees in steps of 3, with a constant 4 degrees about z so that
    // a camera copying only the heading would fail.
    coche->set_euler_angles(Vec3(0.0f, 20.0f + 3.0f * f, 4.0f));
    rt.Frame();
    ExpectEnElPunto(CamaraCabina::kObjetivos[0]);
  }
  cabina->CambiarPosicion(1);
  rt.Frame();
  ExpectEnElPunto(CamaraCabina::kObjetivos[1]);
  cabina->CambiarPosicion(0);
  rt.Frame();
  ExpectEnElPunto(CamaraCabina::kObjetivos[0]);
}

TEST_F(CabinaTest, AViewpointNumberOutOfRangeIsIgnored) {
  Montar(true);
  // Starting from viewpoint 1 tells an ignored number apart from one that falls back to 0.
  cabina->CambiarPosicion(1);
  for (int n : {2, -1, 7}) {
    cabina->CambiarPosicion(n);
    rt.Frame();
    ExpectEnElPunto(CamaraCabina::kObjetivos[1]);
  }
}

TEST_F(CabinaTest, FindsTheViewpointsOfACarMadeAfterIt) {
  Montar(false);  // as when the race set-up makes the car in its own creation hook
  EXPECT_FALSE(cabina->objetivo_actual);
  cabina->object().SetActive(false);
  coche = prueba::CrearCoche(rt, Vec3(0.0f, 0.5f, 0.0f), 0.0f, Vec3(0.0f));
  // Switched to at once after its object turns on again.
  cabina->object().SetActive(true);
  cabina->CambiarPosicion(1);
  // Checked before any frame runs, so the call itself must look up the new car's viewpoint.
  EXPECT_EQ(cabina->objetivo_actual, coche.Punto(CamaraCabina::kObjetivos[1]));
  rt.Frame();
  ExpectEnElPunto(CamaraCabina::kObjetivos[1]);
}

TEST_F(CabinaTest, WithoutACarItStaysWhereItIs) {
  Montar(false);
  cabina->object().set_position(Vec3(1.0f, 2.0f, 3.0f));
  rt.RunFrames(5);
  EXPECT_EQ(cabina->object().position(), Vec3(1.0f, 2.0f, 3.0f));
}

}  // namespace
}  // namespace rc
