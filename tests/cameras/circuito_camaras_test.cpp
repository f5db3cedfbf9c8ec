// The race cameras in a real circuit scene, on the real player car driven by
// the test autopilot: the chase camera follows the car's camera point and
// backs off with speed, the views reach the car's cockpit viewpoints, and the
// picture trembles at speed.
#include <gtest/gtest.h>

#include <memory>

#include "harness/autopilot.h"
#include "cameras/camara_cabina.h"
#include "cameras/cambio_camara.h"
#include "cameras/car_smooth_follow.h"
#include "cameras/efecto_temblor_camara.h"
#include "content/content.h"
#include "content/content_path.h"
#include "content/tracks/track_data.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "race/game_logic.h"
#include "race/gestionar_salida.h"
#include "state/variables_globales.h"
#include "tests/cameras/escena_camaras.h"
#include "vehicle/control_coche_player.h"

namespace rc {
namespace {

// SetUp loads a full circuit, gives the autopilot the path of the same track and runs a frame
// before it looks up the car, the chase camera and the switcher. From there the tests let the car
// drive itself, wait with HastaVelocidad for the speed they need, and compare the cameras with the
// car's viewpoint objects. Since speed and course come out of the simulation, the chase distance
// and the trembling are checked against bounds rather than exact values.
struct CircuitoTest : ::testing::Test {
  Runtime rt;
  ObjectRef coche;
  ScriptRef<CarSmoothFollow> seguir;
  ScriptRef<CambioCamara> cambio;
  ScriptRef<ControlCochePlayer> control;

  void SetUp() override {
    SetListenerVolume(1.0f);
    rt.AddSystem(MakePhysicsWorld());
    rt.AddSystem(MakeHeadlessAudio(rt));
    RegisterContent(rt);
    // Set before the load, so that a choice left in this global by an earlier test cannot carry
    // over.
    VariablesGlobales::coche_seleccionado = 0;
    ASSERT_TRUE(rt.LoadSceneNow("CIRCUITO_RALLYCROSS_0"));
    const TrackLoad pista = LoadTrack(ContentPath("tracks/circuito_rallycross_0.json"));
    ASSERT_EQ(pista.error, "");
    rt.AddSystem(std::make_unique<Autopilot>(rt, TrackPath(pista.track)));
    rt.Frame();
    coche = FindByTag("Player");
    ASSERT_TRUE(coche);
    control = coche->GetScript<ControlCochePlayer>();
    seguir = Find("CamaraExterior")->GetScript<CarSmoothFollow>();
    cambio = Find("GameLogic")->GetScript<CambioCamara>();
    ASSERT_TRUE(seguir && cambio && control);
  }
  void TearDown() override { SetListenerVolume(1.0f); }

  // Runs until the car goes faster than `v` m/s (false if it never does).
  bool HastaVelocidad(float v, float segundos = 90.0f) {
    // The deadline makes a car that never gets going end the wait with false instead of hanging
    // the test.
    const float fin = TimeSinceStart() + segundos;
    while (control->GetVelocidadRigidbody() <= v) {
      if (TimeSinceStart() > fin) return false;
      rt.Frame();
    }
    return true;
  }
  void Tocar() {
    rt.input().PressFinger(9, cambio->boton_cambio_camara->rect.Centre());
    rt.Frame();
    rt.input().ReleaseFinger(9);
    rt.Frame();
  }
};

TEST_F(CircuitoTest, TheChaseCameraFollowsTheCarsCameraPointAndBacksOffWithSpeed) {
  const ObjectRef punto = coche->FindChild(CarSmoothFollow::kObjetivo);
  ASSERT_TRUE(punto);
  EXPECT_EQ(seguir->target, punto);
  const GameLogic& director = *Find("GameLogic")->GetScript<GameLogic>();
  EXPECT_EQ(director.script_camara_exterior.get(), static_cast<const CamaraSeguimiento*>(seguir.get()));
  rt.RunFrames(120);  // on the grid: 5 m behind, 0.8 m over the point
  EXPECT_NEAR(prueba::DistanciaHorizontal(seguir->object().position(), punto->position()), 5.0f, 0.1f);
  EXPECT_NEAR(seguir->object().position().y, punto->position().y + 0.8f, 0.1f);

  ASSERT_TRUE(HastaVelocidad(15.0f)) << "the autopilot never got going";
  // The chase distance follows the speed with a delay, so it gets 60 frames to grow before it is
  // measured.
  rt.RunFrames(60);
  const float d = prueba::DistanciaHorizontal(seguir->object().position(), punto->position());
  EXPECT_GT(d, 5.2f);
  // The upper bound is the distance that would settle at 60 m/s; the lower one, 5.2 m, lies clear
  // of the 5 m kept on the grid.
  EXPECT_LT(d, 5.0f + 60.0f * seguir->multiplicador_distancia);
  // A dot product above 0.999 leaves at most about 2.6 degrees between the view direction and the
  // point.
  EXPECT_GT(glm::dot(seguir->object().forward(), glm::normalize(punto->position() - seguir->object().position())),
            0.999f);
}

TEST_F(CircuitoTest, TheCockpitViewsSitAtTheCarsViewpointsWhileItDrives) {
  ASSERT_TRUE(HastaVelocidad(10.0f));
  // Four taps from view 0 reach view 4, the first cockpit view; the tap that ends each pass of the
  // loop below goes on to 5 and then back to 0.
  for (int i = 0; i < 4; ++i) Tocar();
  ASSERT_EQ(cambio->GetEstadoCamara(), 4);
  const ObjectRef cabina = Find("CamaraCabina");
  ASSERT_TRUE(cabina);
  for (const char* nombre : CamaraCabina::kObjetivos) {
    const ObjectRef punto = coche->FindChild(nombre);
    ASSERT_TRUE(punto) << nombre;
    rt.RunFrames(30);
    EXPECT_LT(glm::length(cabina->position() - punto->position()), 1e-4f) << nombre;
    // One view of the race (the minimap's top-down camera draws over it).
    std::vector<ScriptRef<ViewCamera>> vistas;
    for (const auto& v : ShownCameras(rt)) {
      if (!v->orthographic) vistas.push_back(v);
    }
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0]->object().parent(), cabina);
    Tocar();
  }
  EXPECT_EQ(cambio->GetEstadoCamara(), 0);
  EXPECT_EQ(ShownCameras(rt).at(0)->object().parent(), seguir->object_ref());
}

TEST_F(CircuitoTest, ThePictureTremblesAboveTwentyMetresPerSecond) {
  const ObjectRef lente = seguir->object().FindChild("LenteCamaraExterior");
  ASSERT_TRUE(lente);
  // Exactly zero before the car drives, so an offset found later comes from the movement.
  EXPECT_EQ(lente->local_position().y, 0.0f);
  ASSERT_TRUE(HastaVelocidad(21.0f)) << "the autopilot never reached 21 m/s";
  float mayor = 0.0f;
  // The offset may be close to zero in a single frame, so the largest of up to ten is kept; the
  // loop ends early if the car drops to 20 m/s, where trembling is no longer expected.
  for (int f = 0; f < 10 && control->GetVelocidadRigidbody() > 20.0f; ++f) {
    rt.Frame();
    mayor = std::max(mayor, std::abs(lente->local_position().y));
  }
  EXPECT_GT(mayor, 0.0f);
  EXPECT_LE(mayor, EfectoTemblorCamara::kRangoMaximo + 1e-6f);
}

}  // namespace
}  // namespace rc
