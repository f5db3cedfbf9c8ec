// Scene utilities: self-destruction after a delay of game time, the swinging
// prop, the orbiting prop, and the screenshot key with its file names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/game.h"
#include "platform/log.h"
#include "track/autodestruir.h"
#include "track/giro_periodico.h"
#include "track/rotor_pivot.h"
#include "track/take_screenshot.h"

namespace rc {
namespace {

// Signed yaw in (-180, 180] of a rotation that turns about y only.
float Guinada(const Quat& q) {
  // Heading 0 looks along +z and 90 along +x: a quarter turn carries the forward vector to (1, 0,
  // 0), and atan2(1, 0) is 90 degrees. Tilted rotations would not give a meaningful yaw here.
  const Vec3 f = q * Vec3(0.0f, 0.0f, 1.0f);
  return std::atan2(f.x, f.z) * kRadToDeg;
}

// ------------------------------------------------------------ Autodestruir

// Notes whether the object watched is still there when frame ticks run.
struct Testigo : Script {
  ObjectRef vigilado;
  std::vector<bool> visto;
  // One entry per frame tick, so the length of the list also tells how many ticks ran.
  void OnFrame() override { visto.push_back(vigilado.alive()); }
};

// Destruction must wait until the ticks of the frame are over: the witness still sees the object
// in its single tick, yet the reference is dead once Frame() returns.
TEST(AutodestruirTest, WithNoDelayTheObjectLastsItsFirstFrameTick) {
  Runtime rt;
  Object& o = rt.CreateObject("Humo");
  o.AddScript<Autodestruir>().tiempo = 0.0f;
  Testigo& t = rt.CreateObject("Testigo").AddScript<Testigo>();
  t.vigilado = o.ref();
  rt.Frame();
  EXPECT_EQ(t.visto, std::vector<bool>{true});
  EXPECT_FALSE(t.vigilado);
}

struct Espera {
  float tiempo;
  float escala;
};

class AutodestruirEspera : public ::testing::TestWithParam<Espera> {};

TEST_P(AutodestruirEspera, TheDelayCountsScaledGameTime) {
  const Espera e = GetParam();
  Runtime rt;
  rt.set_frame_time(0.02f);
  rt.set_time_scale(e.escala);
  Object& o = rt.CreateObject("Chispa");
  o.AddScript<Autodestruir>().tiempo = e.tiempo;
  const ObjectRef ref = o.ref();
  rt.Frame();
  // Read after the first frame, so the delay is measured from the frame in which the object had
  // its first tick.
  const float inicio = TimeSinceStart();
  // Stops just short of the delay, since time only moves in whole frames. With 2.5 s at scale 2 a
  // frame adds 0.04 s, so 62 frames reach 2.48 s and the object must still be there.
  while (TimeSinceStart() < inicio + e.tiempo - 0.03f) {
    rt.Frame();
    ASSERT_TRUE(ref) << "gone after " << TimeSinceStart() - inicio << " s";
  }
  // A pause holds it.
  rt.set_time_scale(0.0f);
  // These frames hold 2 s of unscaled time, far more than what is left of the delay, so a
  // countdown on real time would destroy the object here.
  rt.RunFrames(100);
  ASSERT_TRUE(ref);
  rt.set_time_scale(e.escala);
  while (TimeSinceStart() < inicio + e.tiempo + 0.03f) rt.Frame();
  // The 0.03 s of slack past the delay leaves room for the end to fall between two frames.
  EXPECT_FALSE(ref);
}

INSTANTIATE_TEST_SUITE_P(Esperas, AutodestruirEspera,
                         ::testing::Values(Espera{1.0f, 1.0f}, Espera{1.0f, 0.5f}, Espera{2.5f, 2.0f}));

// ------------------------------------------------------------ GiroPeriodico

struct Vaiven {
  float velocidad;  // rad/s
  float maximo;     // degrees
  float escala;     // time scale
};

class GiroPeriodicoTest : public ::testing::TestWithParam<Vaiven> {};

TEST_P(GiroPeriodicoTest, SwingsAboutTheLocalVerticalWithinTheMaximumAngle) {
  const Vaiven v = GetParam();
  Runtime rt;
  rt.set_time_scale(v.escala);
  Object& base = rt.CreateObject("Base");
  // The checks read the local rotation. A script that wrote the world rotation would leave the
  // inverse of this tilt in it and fail the vertical check below.
  base.set_euler_angles(Vec3(20.0f, 45.0f, 0.0f));  // the swing is local
  Object& o = rt.CreateObject("Cartel", &base);
  o.set_local_euler_angles(Vec3(10.0f, 5.0f, 7.0f));  // replaced: x and z go to 0
  GiroPeriodico& g = o.AddScript<GiroPeriodico>();
  g.velocidad_rotacion = v.velocidad;
  g.angulo_maximo = v.maximo;
  float mayor = -1000.0f, menor = 1000.0f;
  // One full swing in game seconds: 2 rad/s gives 3.14 s. The still case has no period and would
  // divide by zero, so it just runs for a fixed time.
  const float periodo = v.velocidad > 0.0f ? 6.2831853f / v.velocidad : 1.0f;
  while (TimeSinceStart() < 2.0f * periodo) {
    rt.Frame();
    const Quat q = o.local_rotation();
    const Vec3 arriba = q * Vec3(0.0f, 1.0f, 0.0f);
    // A turn about y alone leaves the up vector where it was; any x or z angle left from the
    // starting pose would tip it.
    ASSERT_NEAR(arriba.y, 1.0f, 1e-5f);  // about y only
    const float a = Guinada(q);
    // The angle follows from the clock, not from adding up steps, so it cannot drift. At 2 rad/s
    // and 30 degrees, t = 0.785 s gives sin(1.57) * 30, the full 30 degrees. The largest swing
    // tested, 170, stays clear of the wrap at 180.
    ASSERT_NEAR(a, std::sin(TimeSinceStart() * v.velocidad) * v.maximo, 1e-3f);
    mayor = std::max(mayor, a);
    menor = std::min(menor, a);
  }
  EXPECT_LE(mayor, v.maximo + 1e-3f);
  EXPECT_GE(menor, -v.maximo - 1e-3f);
  if (v.velocidad > 0.0f) {
    // Frames sample the swing and may step over its exact peak; 0.98 is reached anywhere within
    // about 0.2 rad of it.
    EXPECT_GT(mayor, 0.98f * v.maximo);
    EXPECT_LT(menor, -0.98f * v.maximo);
  } else {
    EXPECT_EQ(mayor, 0.0f);
    EXPECT_EQ(menor, 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Vaivenes, GiroPeriodicoTest,
                         ::testing::Values(Vaiven{0.0f, 30.0f, 1.0f},   // still: angle 0
                                           Vaiven{2.0f, 30.0f, 1.0f},   // period pi seconds
                                           Vaiven{5.0f, 12.0f, 0.5f},   // on slowed game time
                                           Vaiven{1.0f, 170.0f, 1.0f}));

// ------------------------------------------------------------ RotorPivot

struct Orbita {
  float velocidad;  // degrees per second
  float segundos;
  Vec3 esperado;    // where the prop is then
  float rumbo;      // and its heading
};

class RotorPivotTest : public ::testing::TestWithParam<Orbita> {};

TEST_P(RotorPivotTest, OrbitsTheVerticalThroughThePivotTurningAsItGoes) {
  const Orbita o = GetParam();
  Runtime rt;
  rt.set_frame_time(0.02f);
  Object& centro = rt.CreateObject("Centro");
  centro.set_position(Vec3(10.0f, 0.0f, 5.0f));
  Object& rotor = rt.CreateObject("Rotor");
  rotor.set_position(Vec3(14.0f, 2.0f, 5.0f));  // 4 m east of the pivot, 2 m up
  RotorPivot& r = rotor.AddScript<RotorPivot>();
  r.pivot = centro.ref();
  r.velocidad_rotacion = o.velocidad;
  // Rounded, not truncated, so that a quotient a hair under a whole number does not lose a frame:
  // 1 s is 50 frames and 8 s is 400.
  const int frames = static_cast<int>(std::lround(o.segundos / 0.02f));
  for (int f = 0; f < frames; ++f) {
    rt.Frame();
    const Vec3 p = rotor.position();
    // Checked every frame, because moving along the tangent in small steps would slowly widen the
    // circle while still ending near the right place.
    ASSERT_NEAR(glm::length(Vec2(p.x - 10.0f, p.z - 5.0f)), 4.0f, 1e-3f);
    ASSERT_NEAR(p.y, 2.0f, 1e-4f);
  }
  // At 90 degrees per second for 1 s, the offset (4, 0) from the pivot in x and z becomes (0, -4),
  // which puts the prop at x 10, z 1.
  EXPECT_LT(glm::length(rotor.position() - o.esperado), 2e-3f);
  // Compared as an angle difference, so that after a full turn a heading just below 360 still
  // matches 0.
  EXPECT_NEAR(std::abs(DeltaAngle(Guinada(rotor.rotation()), o.rumbo)), 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Orbitas, RotorPivotTest,
                         ::testing::Values(Orbita{90.0f, 1.0f, Vec3(10.0f, 2.0f, 1.0f), 90.0f},   // a quarter, clockwise
                                           Orbita{-90.0f, 1.0f, Vec3(10.0f, 2.0f, 9.0f), -90.0f},  // the other way
                                           Orbita{45.0f, 8.0f, Vec3(14.0f, 2.0f, 5.0f), 0.0f}));   // a full turn

TEST(RotorPivotSinPivote, WithoutAPivotThePropStaysPut) {
  Runtime rt;
  Object& rotor = rt.CreateObject("Rotor");
  rotor.set_position(Vec3(1.0f, 2.0f, 3.0f));
  rotor.AddScript<RotorPivot>().velocidad_rotacion = 90.0f;
  rt.RunFrames(30);
  // Exact equality: not even a rounding error from a turn about some default point is accepted.
  EXPECT_EQ(rotor.position(), Vec3(1.0f, 2.0f, 3.0f));
}

// ------------------------------------------------------------ keys

TEST(TeclasTest, AKeyIsPressedInTheFrameAfterItWentDownOnly) {
  Runtime rt;
  Input& in = rt.input();
  // Key events arrive between frames; the next Frame() turns them into the pressed state that
  // scripts read.
  in.PressKey(Key::F9);
  rt.Frame();
  EXPECT_TRUE(KeyPressed(Key::F9));
  EXPECT_TRUE(in.KeyHeld(Key::F9));
  EXPECT_FALSE(KeyPressed(Key::F8));
  in.PressKey(Key::F9);  // the driver's key repeat
  rt.Frame();
  // A repeated down event for a key already held is not a new press, while the held state goes on.
  EXPECT_FALSE(KeyPressed(Key::F9));
  EXPECT_TRUE(in.KeyHeld(Key::F9));
  in.ReleaseKey(Key::F9);
  rt.Frame();
  EXPECT_FALSE(in.KeyHeld(Key::F9));
  // Down and up again between two frames still counts as one press.
  in.PressKey(Key::F9);
  in.ReleaseKey(Key::F9);
  rt.Frame();
  // The press has to be remembered when the event comes in. Comparing the held state from one
  // frame to the next would miss it, as the key is up at both.
  EXPECT_TRUE(KeyPressed(Key::F9));
  rt.Frame();
  EXPECT_FALSE(KeyPressed(Key::F9));
  EXPECT_FALSE(in.KeyHeld(Key::F9));
}

// ------------------------------------------------------------ TakeScreenshot

// Runs in a fresh working directory of its own.
struct CapturaTest : ::testing::Test {
  std::filesystem::path antes, carpeta;
  Runtime rt;
  TakeScreenshot* captura = nullptr;
  LogCapture log;

  void SetUp() override {
    antes = std::filesystem::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name keep test processes running side by side out of each other's files.
    carpeta = std::filesystem::temp_directory_path() /
              ("rc_capturas_" + std::to_string(::getpid()) + "_" + info->name());
    std::filesystem::remove_all(carpeta);
    std::filesystem::create_directories(carpeta);
    // Capture names are relative, so both the files made by the tests and the script's search for
    // a free name depend on the working directory.
    std::filesystem::current_path(carpeta);
    captura = &rt.CreateObject("Capturas").AddScript<TakeScreenshot>();
  }
  void TearDown() override {
    // Leave the folder before deleting it, and give later tests their old working directory back.
    std::filesystem::current_path(antes);
    std::filesystem::remove_all(carpeta);
  }
  static void Existente(int n) { std::ofstream(TakeScreenshot::NombreCaptura(n)) << "png"; }
  // The second frame runs with the key up, so that the next call is a fresh press and not a
  // repeat.
  void PulsarF9() {
    rt.input().PressKey(Key::F9);
    rt.Frame();
    rt.input().ReleaseKey(Key::F9);
    rt.Frame();
  }
  // The files asked for, in order.
  static std::vector<std::string> Pedidas(const LogCapture& registro) {
    std::vector<std::string> n;
    for (const std::string& l : registro.lines()) {
      // Only numbers 1 to 9 are looked for, which covers these tests; the order of the result is
      // that of the log lines.
      for (int i = 1; i < 10; ++i) {
        const std::string nombre = TakeScreenshot::NombreCaptura(i);
        if (l.find("'" + nombre + "'") != std::string::npos) n.push_back(nombre);
      }
    }
    return n;
  }
};

// With files 1 and 3 present, the first press finds 1 taken and asks for 2; the second goes on at
// 3, finds it taken and asks for 4.
TEST_F(CapturaTest, EachPressTakesTheFirstNameAfterTheLastOneTriedThatIsFree) {
  struct Caso {
    std::vector<int> existentes;
    std::vector<std::string> pedidas;  // after two presses
  };
  // Files are made before each press; the captures themselves write nothing
  // here, so the second press shows the count going on from the first.
  const Caso casos[] = {
      {{1, 2}, {"screenshot3.png", "screenshot4.png"}},
      {{}, {"screenshot1.png", "screenshot2.png"}},
      {{1, 3}, {"screenshot2.png", "screenshot4.png"}},
  };
  for (const Caso& c : casos) {
    // SetUp runs once for the whole table, so each case has to clear the folder and the counter
    // itself.
    for (const auto& e : std::filesystem::directory_iterator(carpeta)) std::filesystem::remove(e.path());
    for (int n : c.existentes) Existente(n);
    captura->screenshotCount = 0;
    // A capture per case keeps the requests of earlier cases out of the comparison.
    LogCapture propio;
    PulsarF9();
    PulsarF9();
    EXPECT_EQ(Pedidas(propio), c.pedidas);
  }
}

TEST_F(CapturaTest, NoKeyNoCaptureAndAHeldKeyCapturesOnce) {
  rt.RunFrames(30);
  EXPECT_TRUE(Pedidas(log).empty());
  rt.input().PressKey(Key::F9);
  rt.RunFrames(30);
  // The key stays down for 30 frames but is pressed in the first one only.
  EXPECT_EQ(Pedidas(log), std::vector<std::string>{"screenshot1.png"});
  EXPECT_EQ(captura->screenshotCount, 1);
}

}  // namespace
}  // namespace rc
