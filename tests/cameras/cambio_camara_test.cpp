// The view switcher on the race cameras as the circuit scenes build them:
// the six views in turn, one switch per frame however many fingers, no switch
// through a hidden button, and the short silence of each switch.
#include <gtest/gtest.h>

#include <string>

#include "cameras/camara_cabina.h"
#include "cameras/cambio_camara.h"
#include "cameras/car_smooth_follow.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "race/game_logic.h"
#include "tests/cameras/escena_camaras.h"

namespace rc {
namespace {

// Each test starts from a loaded race scene that has already run one frame. A tap goes through the
// simulated touch input, with one frame after the press and one after the release, and the
// switcher's state, the single drawn lens and the listener volume are then read back. That volume
// lives outside the Runtime, so it is set to 1 before and after each test to keep a silence cut
// short from reaching the next one.
struct CambioTest : ::testing::Test {
  Runtime rt;
  GameLogic* director = nullptr;
  prueba::CochePlano coche;

  void SetUp() override {
    SetListenerVolume(1.0f);
    rt.AddSystem(MakePhysicsWorld());
    rt.RegisterScene("OTRA", [](Runtime&) {});
    prueba::CargarEscena(rt, [this](Runtime& r) {
      director = &r.CreateObject("GameLogic").AddScript<GameLogic>();
      BuildRaceCameras(r);
      coche = prueba::CrearCoche(r, Vec3(10.0f, 0.5f, 20.0f), 30.0f, Vec3(0.0f));
    });
    rt.Frame();
  }
  void TearDown() override { SetListenerVolume(1.0f); }

  CambioCamara& Cambio() { return *Find("GameLogic")->GetScript<CambioCamara>(); }
  CarSmoothFollow& Exterior() { return *Cambio().script_camara_exterior; }
  ScreenImage& Boton() { return *Cambio().boton_cambio_camara; }
  // One tap with each of `dedos` fingers on the button, in the same frame.
  void Tocar(int dedos = 1) {
    // All presses land before the frame runs, so the switcher meets them together; the frame after
    // the release lets the next call count as a new touch.
    for (int d = 0; d < dedos; ++d) rt.input().PressFinger(d, Boton().rect.Centre());
    rt.Frame();
    for (int d = 0; d < dedos; ++d) rt.input().ReleaseFinger(d);
    rt.Frame();
  }
  // Name of the one lens drawn now, "" when not exactly one.
  std::string Lente() {
    const auto vistas = ShownCameras(rt);
    return vistas.size() == 1 ? vistas[0]->object().name() : "";
  }
};

TEST_F(CambioTest, TheRaceStartsBehindTheCarInViewZero) {
  EXPECT_EQ(Cambio().GetEstadoCamara(), 0);
  EXPECT_EQ(Lente(), "LenteCamaraExterior");
  EXPECT_FLOAT_EQ(Exterior().altura, 0.8f);
  EXPECT_FLOAT_EQ(Exterior().distancia, 5.0f);
  // The director found the chase camera to detach it at the end.
  EXPECT_EQ(director->script_camara_exterior.get(), static_cast<CamaraSeguimiento*>(&Exterior()));
  EXPECT_EQ(Boton().object().name(), "BotonCambioCamara");
  rt.RunFrames(300);
  const Vec3 objetivo = coche.Punto(CarSmoothFollow::kObjetivo)->position();
  EXPECT_NEAR(prueba::DistanciaHorizontal(Exterior().object().position(), objetivo), 5.0f, 0.01f);
  EXPECT_NEAR(Exterior().object().position().y, objetivo.y + 0.8f, 0.01f);
}

struct Vista {
  int estado;
  const char* lente;
  float altura, distancia;  // chase views
  const char* punto;        // cockpit views: the viewpoint taken
};

TEST_F(CambioTest, EachTapStepsToTheNextOfTheSixViewsAndBackToTheFirst) {
  // The rows build on each other: the first tap goes from view 0 to 1, and the sixth wraps from 5
  // to 0.
  const Vista vistas[] = {
      {1, "LenteCamaraExterior", 1.2f, 5.0f, nullptr},
      {2, "LenteCamaraExterior", 0.8f, 6.0f, nullptr},
      {3, "LenteCamaraExterior", 0.5f, 4.0f, nullptr},
      {4, "LenteCamaraCabina", 0, 0, "ObjetivoCamaraCabina_0"},
      {5, "LenteCamaraCabina", 0, 0, "ObjetivoCamaraCabina_1"},
      {0, "LenteCamaraExterior", 0.8f, 5.0f, nullptr},
  };
  for (const Vista& v : vistas) {
    Tocar();
    SCOPED_TRACE("view " + std::to_string(v.estado));
    ASSERT_EQ(Cambio().GetEstadoCamara(), v.estado);
    EXPECT_EQ(Lente(), v.lente);
    if (v.punto == nullptr) {
      EXPECT_FLOAT_EQ(Exterior().altura, v.altura);
      EXPECT_FLOAT_EQ(Exterior().distancia, v.distancia);
    } else {
      const CamaraCabina& cabina = *Cambio().script_camara_cabina;
      const ObjectRef punto = coche.Punto(v.punto);
      ASSERT_TRUE(punto);
      EXPECT_EQ(cabina.objetivo_actual, punto);
      EXPECT_LT(glm::length(cabina.object().position() - punto->position()), 1e-5f);
    }
  }
}

TEST_F(CambioTest, TwoFingersOnTheButtonInOneFrameSwitchOnce) {
  Tocar(2);
  EXPECT_EQ(Cambio().GetEstadoCamara(), 1);
}

TEST_F(CambioTest, AHeldTouchSwitchesOnlyWhenItBegins) {
  rt.input().PressFinger(0, Boton().rect.Centre());
  rt.RunFrames(20);
  EXPECT_EQ(Cambio().GetEstadoCamara(), 1);
  rt.input().ReleaseFinger(0);
  rt.RunFrames(2);
  EXPECT_EQ(Cambio().GetEstadoCamara(), 1);
}

TEST_F(CambioTest, NoSwitchThroughAHiddenButtonOrBesideIt) {
  Boton().object().SetActive(false);  // as the pause menu hides it
  Tocar();
  EXPECT_EQ(Cambio().GetEstadoCamara(), 0);
  Boton().object().SetActive(true);
  const PixelRect r = Boton().rect;
  // Five pixels left of the edge at mid-height, so only the horizontal position misses the button.
  rt.input().PressFinger(0, Vec2(r.x - 5.0f, r.y + r.height * 0.5f));
  rt.Frame();
  rt.input().ReleaseFinger(0);
  rt.Frame();
  EXPECT_EQ(Cambio().GetEstadoCamara(), 0);
  // A tap that works at the end shows that the earlier ones did nothing because of the hidden
  // button and the miss, not because of a dead switcher.
  Tocar();
  EXPECT_EQ(Cambio().GetEstadoCamara(), 1);
}

TEST_F(CambioTest, EachSwitchSilencesTheGameForThreeTenthsOfASecond) {
  // Tocar would run a second frame before the time of the switch could be read.
  rt.input().PressFinger(0, Boton().rect.Centre());
  rt.Frame();
  rt.input().ReleaseFinger(0);
  const float cambio = TimeSinceStart();
  EXPECT_EQ(ListenerVolume(), 0.0f);
  // The margin of 0.02 s keeps the checks inside the silence: with 0.3 s, no new frame is begun
  // once 0.28 s have gone by.
  while (TimeSinceStart() < cambio + CambioCamara::kTiempoSilencio - 0.02f) {
    rt.Frame();
    ASSERT_EQ(ListenerVolume(), 0.0f) << "at " << TimeSinceStart() - cambio;
  }
  rt.RunFrames(3);
  EXPECT_EQ(ListenerVolume(), 1.0f);
}

TEST_F(CambioTest, LeavingTheSceneDuringTheSilenceDoesNotLeaveTheGameMute) {
  Tocar();
  ASSERT_EQ(ListenerVolume(), 0.0f);
  // The scene goes away before the silence is over, so the volume must be back as soon as the load
  // returns, without a further frame.
  rt.LoadSceneNow("OTRA");
  EXPECT_EQ(ListenerVolume(), 1.0f);
}

}  // namespace
}  // namespace rc
