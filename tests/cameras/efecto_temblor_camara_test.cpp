// The camera tremble: nothing at or below 20 m/s; above, a vertical shake of
// 50 rad/s whose amplitude is redrawn from the seeded random numbers at
// random moments.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "cameras/efecto_temblor_camara.h"
#include "platform/game.h"
#include "vehicle/control_coche_player.h"

namespace rc {
namespace {

// The tests measure what a camera script does to the local position of one child object, which
// starts at this rest position. Temblor builds the scene, and its pointers are filled once
// LoadSceneNow has run the builder. Each test then writes the car's speed straight into its
// control script and steps frames before it reads the point. Sortear does this for three seconds
// and notes each change of amplitude, so that runs can be compared by seed.
constexpr Vec3 kReposo(0.2f, 1.0f, -0.3f);

RuntimeOptions ConSemilla(std::uint32_t semilla) {
  RuntimeOptions o;
  o.seed = semilla;
  return o;
}

struct Temblor {
  Runtime rt;
  ControlCochePlayer* control = nullptr;
  EfectoTemblorCamara* temblor = nullptr;
  ObjectRef punto;

  explicit Temblor(std::uint32_t semilla) : rt(ConSemilla(semilla)) {
    rt.RegisterScene("TEMBLOR", [this](Runtime& r) {
      Object& coche = r.CreateObject("Coche");
      coche.set_tag("Player");
      control = &coche.AddScript<ControlCochePlayer>();
      control->set_enabled(false);  // the test sets the speed
      Object& camara = r.CreateObject("Camara");
      Object& p = r.CreateObject("Lente", &camara);
      p.set_local_position(kReposo);
      punto = p.ref();
      temblor = &camara.AddScript<EfectoTemblorCamara>();
      temblor->punto_objetivo_camara = punto;
    });
    rt.LoadSceneNow("TEMBLOR");
  }
  float Altura() const { return punto->local_position().y; }
};

class TemblorPorVelocidad : public ::testing::TestWithParam<float> {};

TEST_P(TemblorPorVelocidad, AtOrBelowTwentyMetresPerSecondThePointIsLeftAlone) {
  Temblor t(7);
  t.control->velocidad_rigidbody = GetParam();
  t.rt.Frame();
  // A script that wrote the rest height back at low speed would show here: y would return from 1.5
  // to 1.0.
  t.punto->set_local_position(Vec3(0.2f, 1.5f, -0.3f));  // moved by something else
  t.rt.RunFrames(60);
  EXPECT_EQ(t.punto->local_position(), Vec3(0.2f, 1.5f, -0.3f));
}

INSTANTIATE_TEST_SUITE_P(Lento, TemblorPorVelocidad, ::testing::Values(0.0f, 19.9f, 20.0f));

TEST(TemblorTest, AboveTwentyItShakesAboutTheRestHeightByAtMostTwelveMillimetres) {
  for (float v : {20.01f, 21.0f, 45.0f}) {
    Temblor t(11);
    t.control->velocidad_rigidbody = v;
    int cambios_de_signo = 0;
    float maximo = 0.0f, previo = 0.0f;
    for (int f = 0; f < 60; ++f) {  // one second
      t.rt.Frame();
      const float desvio = t.Altura() - kReposo.y;
      // The amplitude is read after the frame, so a redraw must already count in that same frame's
      // height.
      ASSERT_NEAR(desvio, std::sin(TimeSinceStart() * 50.0f) * t.temblor->rango, 1e-6f);
      ASSERT_LE(std::abs(desvio), 0.012f + 1e-6f);
      ASSERT_EQ(t.punto->local_position().x, kReposo.x);
      ASSERT_EQ(t.punto->local_position().z, kReposo.z);
      if (f > 0 && (desvio > 0.0f) != (previo > 0.0f)) ++cambios_de_signo;
      maximo = std::max(maximo, std::abs(desvio));
      previo = desvio;
    }
    // The phase moves 50/60 = 0.83 rad a frame, so near each crest some sample lies within 0.42
    // rad and reaches at least 91% of the amplitude.
    EXPECT_GT(maximo, 0.006f) << v;
    // 50 rad/s is about 8 oscillations a second: 16 sign changes.
    EXPECT_GE(cambios_de_signo, 15) << v;
    // The 59 steps compared cover 49.2 rad, or 15.6 half waves, so the phase decides between 15
    // and 16.
    EXPECT_LE(cambios_de_signo, 17) << v;
  }
}

// The amplitudes drawn over three seconds, and the moments they changed.
struct Sorteo {
  std::vector<float> rangos;
  std::vector<float> momentos;
};

Sorteo Sortear(std::uint32_t semilla) {
  Temblor t(semilla);
  t.control->velocidad_rigidbody = 30.0f;
  Sorteo s;
  for (int f = 0; f < 180; ++f) {
    t.rt.Frame();
    // A redraw is seen only as a new value; drawing the same number twice would join two intervals
    // into one.
    if (s.rangos.empty() || t.temblor->rango != s.rangos.back()) {
      s.rangos.push_back(t.temblor->rango);
      s.momentos.push_back(TimeSinceStart());
    }
  }
  return s;
}

TEST(TemblorTest, TheAmplitudeIsRedrawnEveryTenthToHalfSecondFromTheSeed) {
  const Sorteo a = Sortear(3);
  ASSERT_GE(a.rangos.size(), 6u);  // 3 s at one change per 0.5 s at most
  for (float r : a.rangos) {
    EXPECT_GE(r, EfectoTemblorCamara::kRangoMinimo);
    EXPECT_LE(r, EfectoTemblorCamara::kRangoMaximo);
  }
  const float dt = 1.0f / 60.0f;
  for (std::size_t i = 1; i < a.momentos.size(); ++i) {
    const float intervalo = a.momentos[i] - a.momentos[i - 1];
    EXPECT_GE(intervalo, EfectoTemblorCamara::kCambioMinimo - 1e-4f);
    // Changes are seen at frame ends, so one due after 0.5 s may show up to a frame late, at about
    // 0.517 s.
    EXPECT_LE(intervalo, EfectoTemblorCamara::kCambioMaximo + dt + 1e-4f);
  }
  const Sorteo b = Sortear(3);
  EXPECT_EQ(a.rangos, b.rangos);
  EXPECT_EQ(a.momentos, b.momentos);
  EXPECT_NE(Sortear(4).rangos, a.rangos);
}

TEST(TemblorTest, APauseHoldsTheShakeStill) {
  Temblor t(5);
  t.control->velocidad_rigidbody = 30.0f;
  t.rt.RunFrames(10);
  const float altura = t.Altura();
  const float rango = t.temblor->rango;
  SetTimeScale(0.0f);
  // 60 frames outlast the longest wait between redraws, so a timer that ignored the pause would
  // change the amplitude.
  t.rt.RunFrames(60);
  EXPECT_EQ(t.Altura(), altura);
  EXPECT_EQ(t.temblor->rango, rango);
}

}  // namespace
}  // namespace rc
