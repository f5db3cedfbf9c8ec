// Race overlay: the read-outs written every frame and the fading messages.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "escena_carrera.h"

namespace rc {
namespace {

using prueba::EscenaCarrera;
using prueba::OpcionesEscena;

struct OverlayTest : ::testing::Test {
  Runtime rt;
  void SetUp() override { rt.set_frame_time(GameTime::kPhysicsStep); }  // one physics tick per frame
  void TearDown() override { VariablesGlobales::abandonar_carrera = false; }
};

TEST_F(OverlayTest, CreationHidesTheMessageAndFirstFrameCentresItsBackground) {
  EscenaCarrera e(rt);
  EXPECT_FALSE(e.mensaje->shown());
  EXPECT_FALSE(e.fondo->shown());
  rt.Frame();
  EXPECT_EQ(e.fondo->rect, (PixelRect{100.0f, 400.0f - 40.0f, 1080.0f, 80.0f}));
}

struct Velocidad {
  float metros_segundo;
  const char* texto;
};
void PrintTo(const Velocidad& v, std::ostream* os) { *os << v.metros_segundo << " m/s"; }

class VelocimetroTest : public OverlayTest, public ::testing::WithParamInterface<Velocidad> {};

TEST_P(VelocimetroTest, ShowsKilometresPerHourRoundedDown) {
  EscenaCarrera e(rt, OpcionesEscena{.con_coche = true});
  e.control->velocidad_rigidbody = GetParam().metros_segundo;
  rt.Frame();
  EXPECT_EQ(e.hud_velocimetro->text, GetParam().texto);
}

INSTANTIATE_TEST_SUITE_P(Velocidades, VelocimetroTest,
                         ::testing::Values(Velocidad{27.9f, "100"}, Velocidad{0.0f, "0"}, Velocidad{13.88f, "49"},
                                           Velocidad{0.27f, "0"}, Velocidad{60.0f, "216"}));

TEST_F(OverlayTest, GearIsWrittenOnlyWhenItChanges) {
  EscenaCarrera e(rt, OpcionesEscena{.con_coche = true});
  e.control->marcha_actual = 0;
  rt.Frame();
  EXPECT_EQ(e.hud_marchas->text, "1");  // differs from the initial 1: written at once
  e.hud_marchas->text = "x";
  rt.RunFrames(3);
  EXPECT_EQ(e.hud_marchas->text, "x");  // same gear: left alone
  e.control->marcha_actual = 3;
  rt.Frame();
  EXPECT_EQ(e.hud_marchas->text, "4");
  EXPECT_EQ(e.gui->marcha_actual, 3);
}

TEST_F(OverlayTest, StartingInGearOneLeavesTheEditorText) {
  EscenaCarrera e(rt, OpcionesEscena{.con_coche = true});
  e.control->marcha_actual = 1;
  rt.RunFrames(5);
  EXPECT_EQ(e.hud_marchas->text, "-");
  e.control->marcha_actual = 2;
  rt.Frame();
  EXPECT_EQ(e.hud_marchas->text, "3");
}

TEST_F(OverlayTest, TimeLapAndPositionFollowTheDirector) {
  EscenaCarrera e(rt);  // no car: the other read-outs still run
  rt.RunFrames(2);       // the overlay ticks before the director: one frame behind
  EXPECT_EQ(e.hud_lap->text, "Lap: 1/3 | Pos 6/6");
  EXPECT_EQ(e.hud_crono->text, "00:00");
  EXPECT_EQ(e.hud_velocimetro->text, "-");
  e.hud_lap->text = "?";  // written by something else: the next frame puts it right
  rt.Frame();
  EXPECT_EQ(e.hud_lap->text, "Lap: 1/3 | Pos 6/6");
  for (int c = 0; c < 4; ++c) e.Pasar(0);
  rt.Frame();
  EXPECT_EQ(e.hud_lap->text, "Lap: 2/3 | Pos 1/6");
  while (!e.salida->GetSalidaPermitida()) rt.Frame();
  rt.RunFrames(static_cast<int>(83.5f / GameTime::kPhysicsStep));
  EXPECT_EQ(e.hud_crono->text, "01:23");
  EXPECT_EQ(e.crono->TiempoCronoTextoExacto().substr(0, 6), "01:23:");
}

// ---------------------------------------------------------------- messages

struct MensajeTest : OverlayTest {
  std::unique_ptr<EscenaCarrera> e;
  void SetUp() override {
    OverlayTest::SetUp();
    e = std::make_unique<EscenaCarrera>(rt);
    rt.Frame();
  }
  float Alpha() const { return e->mensaje->color.a; }
  // Frames (one physics tick each) until `hecho` holds; -1 after `limite`.
  template <typename F>
  int FramesHasta(F hecho, int limite = 2000) {
    for (int n = 1; n <= limite; ++n) {
      rt.Frame();
      if (hecho()) return n;
    }
    return -1;
  }
  bool Oculto() const { return !e->mensaje->shown() && !e->fondo->shown(); }
};

TEST_F(MensajeTest, FadesInStaysAndFadesOut) {
  e->gui->MostrarNuevoMensaje("Hola", 1.0f);
  EXPECT_TRUE(e->mensaje->shown());
  EXPECT_TRUE(e->fondo->shown());
  EXPECT_EQ(e->mensaje->text, "Hola");
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_EQ(e->fondo->color.a, 0.0f);
  EXPECT_EQ(e->fondo->color.r, 0.2f);  // colour kept, only alpha reset

  const int entrada = FramesHasta([&] { return Alpha() >= 1.0f; });
  EXPECT_GE(entrada, 100);
  EXPECT_LE(entrada, 101);
  EXPECT_FLOAT_EQ(e->fondo->color.a, Alpha());  // same steps from the same start
  const int fin_entrada = FramesHasta([&] { return !e->gui->aumentar_alpha; });
  ASSERT_GE(fin_entrada, 0);
  const float arriba = Alpha();
  const int espera = FramesHasta([&] { return Alpha() < arriba; });
  EXPECT_NEAR(espera * GameTime::kPhysicsStep, 1.0f, 2.5f * GameTime::kPhysicsStep);
  const int salida = FramesHasta([&] { return Oculto(); });
  EXPECT_GE(salida, 99);
  EXPECT_LE(salida, 102);
  EXPECT_FALSE(e->gui->disminuir_alpha);
  EXPECT_LE(Alpha(), 0.0f);
  rt.RunFrames(200);  // nothing comes back by itself
  EXPECT_TRUE(Oculto());
}

TEST_F(MensajeTest, TwoMessagesInOneFrameShowOnlyTheSecond) {
  e->gui->MostrarNuevoMensaje("Primero", 2.0f);
  e->gui->MostrarNuevoMensaje("Segundo", 0.5f);
  ASSERT_GE(FramesHasta([&] { return Oculto(); }), 0);
  EXPECT_EQ(e->textos->vistos, (std::vector<std::string>{"Segundo"}));
}

// A new message always gets its own fade-in and its whole stay, even when it
// replaces one that is still on screen.
struct Relevo {
  const char* caso;
  int frames_tras_entrada;  // after the first message's fade-in ended
};
void PrintTo(const Relevo& r, std::ostream* os) { *os << r.caso; }

class RelevoTest : public MensajeTest, public ::testing::WithParamInterface<Relevo> {};

TEST_P(RelevoTest, ANewMessageGetsItsWholeStay) {
  e->gui->MostrarNuevoMensaje("Primero", 1.0f);
  ASSERT_GE(FramesHasta([&] { return !e->gui->aumentar_alpha; }), 0);
  rt.RunFrames(GetParam().frames_tras_entrada);
  const float antes = Alpha();
  e->gui->MostrarNuevoMensaje("Segundo", 3.0f);
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_GT(antes, 0.0f);
  ASSERT_GE(FramesHasta([&] { return !e->gui->aumentar_alpha; }), 0);
  const float arriba = Alpha();
  const int espera = FramesHasta([&] { return Alpha() < arriba; });
  EXPECT_NEAR(espera * GameTime::kPhysicsStep, 3.0f, 2.5f * GameTime::kPhysicsStep);
  ASSERT_GE(FramesHasta([&] { return Oculto(); }), 0);
  EXPECT_EQ(e->textos->vistos, (std::vector<std::string>{"Primero", "Segundo"}));
}

INSTANTIATE_TEST_SUITE_P(Fases, RelevoTest,
                         ::testing::Values(Relevo{"WhileShown", 25},        // the first one's wait still pending
                                           Relevo{"WhileFadingOut", 80}),  // 1 s stay, then 30 ticks of fade-out
                         [](const auto& info) { return std::string(info.param.caso); });

}  // namespace
}  // namespace rc
