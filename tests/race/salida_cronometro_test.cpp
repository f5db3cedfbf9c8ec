// Start lights and race clock: the light timeline on game time (long frames,
// pause, missing lights) and the clock's formats.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "platform/game.h"
#include "race/cronometro.h"
#include "race/gestionar_salida.h"

namespace rc {
namespace {

// Each test builds its own runtime, calls Construir once and then steps frames by hand. The times
// in the tests are offsets from t0, so they do not depend on the clock's value after the first
// frame.
struct SalidaTest : ::testing::Test {
  Runtime rt;
  std::array<ObjectRef, 5> luces;
  GestionarSalida* salida = nullptr;
  float t0 = 0.0f;  // game time of the first frame

  // Builds "GameLogic" with five lights, which the editor leaves visible.
  void Construir(float frame_time, bool falta_luz_3 = false) {
    rt.BeginBuild();
    Object& gl = rt.CreateObject("GameLogic");
    salida = &gl.AddScript<GestionarSalida>();
    // Pointers to the five separately named fields, so the loop can fill them by index: campos[0]
    // is semaforo_1.
    std::array<ScriptRef<ScreenImage>*, 5> campos = {&salida->semaforo_1, &salida->semaforo_2, &salida->semaforo_3,
                                                      &salida->semaforo_4, &salida->semaforo_5};
    for (int n = 0; n < 5; ++n) {
      // Skipping n == 2 leaves semaforo_3 unassigned and luces[2] an empty reference, which
      // Encendidas has to tolerate.
      if (falta_luz_3 && n == 2) continue;
      Object& luz = rt.CreateObject("Semaforo_" + std::to_string(n + 1));
      *campos[n] = ScriptRef<ScreenImage>(luz.ref(), &luz.AddScript<ScreenImage>());
      luces[n] = luz.ref();
    }
    // The light references are assigned before the build ends, so they are in place when the first
    // frame runs.
    rt.EndBuild();
    rt.set_frame_time(frame_time);
    rt.Frame();  // first frame hook
    t0 = TimeSinceStart();
  }
  // One frame of `dt` seconds.
  void Saltar(float dt) {
    // The new frame time stays in force for later frames too, not just for this one.
    rt.set_frame_time(dt);
    rt.Frame();
  }
  int Encendidas() const {
    int n = 0;
    // The reference is tested before it is used, so a light that was never created counts as off.
    for (const ObjectRef& l : luces) n += (l && l->active_self()) ? 1 : 0;
    return n;
  }
  // Takes the light's number from 1 to 5, not its index, and dereferences without a check, so it
  // must not be asked about a light that was left out.
  bool Encendida(int n) const { return luces[n - 1]->active_self(); }
};

TEST_F(SalidaTest, LightsStartHiddenAndComeOnOnePerSecondStrictlyAfterTheirTime) {
  Construir(0.25f);  // exact in binary, so the boundaries are hit exactly
  EXPECT_EQ(Encendidas(), 0);
  // Light n is due at t0 + 1 + n: at exactly that time it is still off.
  for (int n = 1; n <= 5; ++n) {
    while (TimeSinceStart() < t0 + 1.0f + n) rt.Frame();
    // Steps of 0.25 s land on the due time itself. Light 1 is due at t0 + 2, is still off there,
    // and shows at t0 + 2.25.
    ASSERT_FLOAT_EQ(TimeSinceStart(), t0 + 1.0f + n);
    EXPECT_EQ(Encendidas(), n - 1) << "at the due time of light " << n;
    rt.Frame();
    EXPECT_EQ(Encendidas(), n) << "a frame after the due time of light " << n;
    EXPECT_TRUE(Encendida(n));
    EXPECT_FALSE(salida->GetSalidaPermitida());
  }
  while (TimeSinceStart() < t0 + 7.0f) rt.Frame();
  // The start has the same strict boundary as the lights: at t0 + 7 all five are on and the start
  // is withheld, and the frame at t0 + 7.25 puts them out and permits it.
  EXPECT_FALSE(salida->GetSalidaPermitida());
  EXPECT_EQ(Encendidas(), 5);
  rt.Frame();
  EXPECT_TRUE(salida->GetSalidaPermitida());
  EXPECT_EQ(Encendidas(), 0);
  rt.RunFrames(40);  // they never come on again
  EXPECT_EQ(Encendidas(), 0);
  EXPECT_TRUE(salida->GetSalidaPermitida());
}

// One long frame from desde to hasta, with the number of lights on and the start permission
// expected when it ends.
struct Salto {
  float desde, hasta;  // seconds after the first frame
  int encendidas;
  bool permitida;
};
// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter in
// its output.
void PrintTo(const Salto& s, std::ostream* os) { *os << s.desde << " s -> " << s.hasta << " s"; }

class SalidaSaltoTest : public SalidaTest, public ::testing::WithParamInterface<Salto> {};

TEST_P(SalidaSaltoTest, ALongFrameSwitchesOnEveryLightItPassed) {
  const Salto s = GetParam();
  Construir(0.1f);
  while (TimeSinceStart() < t0 + s.desde - 0.05f) rt.Frame();
  // Sums of 0.1 s are not exact, so the approach loop stops within half a frame of desde and the
  // jump is measured from the time really reached. For 1.9 to 4.5 that is about 2.6 s, passing the
  // due times 2, 3 and 4.
  Saltar(s.hasta - (TimeSinceStart() - t0));
  EXPECT_EQ(salida->GetSalidaPermitida(), s.permitida);
  EXPECT_EQ(Encendidas(), s.encendidas);
  // Light 5 is due at 6 s. The flag is set once that is passed and stays set after the lights go
  // out, as the 7.5 s and 9 s cases show.
  EXPECT_EQ(salida->semaforo_5_desactivado, s.hasta > 6.0f);
}

// The last case begins with four lights already on, due at 2, 3, 4 and 5 s, and must still end
// dark with the start permitted.
INSTANTIATE_TEST_SUITE_P(Saltos, SalidaSaltoTest,
                         ::testing::Values(Salto{1.9f, 4.5f, 3, false},  // lights 1..3 in one frame
                                           Salto{0.5f, 6.5f, 5, false},  // all five, the start still waits
                                           Salto{1.0f, 7.5f, 0, true},   // all five and out again: never seen
                                           Salto{5.5f, 9.0f, 0, true}));

TEST_F(SalidaTest, PauseHoldsTheLights) {
  Construir(0.25f);
  while (TimeSinceStart() < t0 + 3.5f) rt.Frame();
  // At 3.5 s only lights 1 and 2, due at 2 s and 3 s, have been passed.
  ASSERT_EQ(Encendidas(), 2);
  // Frames keep running at scale 0 but game time stands still, so a timeline that counted frames
  // would move on here.
  rt.set_time_scale(0.0f);
  rt.RunFrames(600);
  EXPECT_EQ(Encendidas(), 2);
  EXPECT_FALSE(salida->GetSalidaPermitida());
  rt.set_time_scale(1.0f);
  rt.RunFrames(2);  // t0 + 4.0: light 3 is due, not yet past
  EXPECT_EQ(Encendidas(), 2);
  rt.Frame();
  EXPECT_EQ(Encendidas(), 3);
}

TEST_F(SalidaTest, AMissingLightDoesNotHoldTheStart) {
  // The waiting loop uses <=, so it leaves on the first frame past t0 + 7, when the start is due.
  Construir(0.25f, /*falta_luz_3=*/true);
  while (TimeSinceStart() <= t0 + 7.0f) rt.Frame();
  EXPECT_TRUE(salida->GetSalidaPermitida());
  EXPECT_EQ(Encendidas(), 0);
}

// ---------------------------------------------------------------- clock

struct Formato {
  float t;
  const char* texto;
  const char* exacto;
};
void PrintTo(const Formato& f, std::ostream* os) { *os << f.t << " s"; }

class CronoFormatoTest : public ::testing::TestWithParam<Formato> {
 protected:
  Runtime rt;
};

TEST_P(CronoFormatoTest, FormatsMinutesSecondsAndHundredths) {
  Cronometro& c = rt.CreateObject("GameLogic").AddScript<Cronometro>();
  // The time is set directly, so the formatting is tested without starting the clock or running
  // frames.
  c.tiempo_crono = GetParam().t;
  EXPECT_EQ(c.TiempoCronoTexto(), GetParam().texto);
  EXPECT_EQ(c.text_time, GetParam().texto);
  // This call must follow TiempoCronoTexto, which does the splitting. For 83.456 that leaves 1
  // minute, 23 seconds and 45 hundredths, the remaining 0.006 being dropped.
  EXPECT_EQ(c.TiempoCronoTextoExacto(), GetParam().exacto);
}

// Minutes do not roll over into hours: 6125.75 s is 102 minutes and 5.75 s, so the field grows to
// three digits.
INSTANTIATE_TEST_SUITE_P(Tiempos, CronoFormatoTest,
                         ::testing::Values(Formato{83.456f, "01:23", "01:23:45"},
                                           Formato{600.0f, "10:00", "10:00:00"},
                                           Formato{0.0f, "00:00", "00:00:00"},
                                           Formato{5.5f, "00:05", "00:05:50"},
                                           Formato{59.996f, "00:59", "00:59:99"},  // truncated, never rounded up
                                           Formato{6000.25f, "100:00", "100:00:25"},
                                           Formato{6125.75f, "102:05", "102:05:75"}));

TEST(Crono, BeforeTheStartItReadsZero) {
  Runtime rt;
  Cronometro& c = rt.CreateObject("GameLogic").AddScript<Cronometro>();
  // Running frames does not move a clock that was never started.
  rt.RunFrames(100);
  EXPECT_EQ(c.TiempoCronoNumerico(), 0.0f);
  EXPECT_EQ(c.TiempoCronoTexto(), "00:00");
  EXPECT_EQ(c.TiempoCronoTextoExacto(), "00:00:00");
}

TEST(Crono, ExactTextIsTheLastFormattingNotANewOne) {
  Runtime rt;
  Cronometro& c = rt.CreateObject("GameLogic").AddScript<Cronometro>();
  c.tiempo_crono = 83.456f;
  c.TiempoCronoTexto();
  // Changing the time without formatting again leaves minutos, segundos and fraccion at the split
  // of 83.456, and the exact text is made from those.
  c.tiempo_crono = 200.0f;
  EXPECT_EQ(c.TiempoCronoTextoExacto(), "01:23:45");
  EXPECT_EQ(c.minutos, 1);
  EXPECT_EQ(c.segundos, 23);
  EXPECT_EQ(c.fraccion, 45);
}

TEST(Crono, CountsScaledGameTimeFromItsStart) {
  Runtime rt;
  rt.set_frame_time(0.25f);
  Cronometro& c = rt.CreateObject("GameLogic").AddScript<Cronometro>();
  rt.RunFrames(8);  // t = 2
  c.IniciarCronometro();
  EXPECT_FLOAT_EQ(c.start_time, 2.0f);
  rt.RunFrames(4);
  c.ActualizarCronometro();
  // Four frames of 0.25 s bring game time to 3, and 3 less the start time of 2 gives 1.
  EXPECT_FLOAT_EQ(c.TiempoCronoNumerico(), 1.0f);
  rt.set_time_scale(0.0f);  // pause
  rt.RunFrames(100);
  c.ActualizarCronometro();
  EXPECT_FLOAT_EQ(c.TiempoCronoNumerico(), 1.0f);
  rt.set_time_scale(1.0f);
  rt.RunFrames(2);
  c.ActualizarCronometro();
  EXPECT_FLOAT_EQ(c.TiempoCronoNumerico(), 1.5f);
  // Not updated, it stays frozen at its last value.
  rt.RunFrames(50);
  EXPECT_FLOAT_EQ(c.TiempoCronoNumerico(), 1.5f);
}

}  // namespace
}  // namespace rc
