// The race HUD's scripts at the screen sizes the game runs at.
#include <gtest/gtest.h>

#include <string>

#include "controls/barras_estado_coche.h"
#include "controls/hud_analogico.h"
#include "controls/mostrar_fps.h"
#include "controls/posicionador_hud_escena_juego.h"
#include "platform/game.h"
#include "vehicle/rpm.h"

namespace rc {
namespace {

// Runs the HUD scripts on a bare runtime with hand-made objects and checks the rectangles, drawn
// elements and texts they produce. Positions follow from the default screen of 1280 by 720. A
// script needs its references before it starts, so the tests either create the objects between
// BeginBuild and EndBuild, after which the layout is done, or keep the panel inactive until its
// fields are filled. Frames have a fixed length, so timed results can be worked out by counting
// them.
TEST(HUDAnalogico, DialFillsTheTopRightCornerAndTheNeedleTurnsWithTheEngine) {
  Runtime rt;
  Object& car = rt.CreateObject("Coche");
  car.set_tag("Player");
  RPM& rpm = car.AddScript<RPM>();
  rpm.set_enabled(false);  // the engine speed is the test's
  HUDAnalogico& hud = rt.CreateObject("HUD").AddScript<HUDAnalogico>();
  hud.porcentaje_size = 0.25f;
  hud.textura_fondo = "GUI/TacometroFondo";
  hud.textura_aguja = "GUI/TacometroAguja";
  rpm.rpm = 4000.0f;
  rt.Frame();
  // A quarter of the 1280 width gives a side of 320, so the square starts at 1280 - 320 = 960 and
  // its centre is at (1120, 160).
  EXPECT_EQ(hud.rect_fondo, (PixelRect{960, 0, 320, 320}));
  EXPECT_EQ(hud.rect_aguja, hud.rect_fondo);
  EXPECT_EQ(hud.pivot, Vec2(1120, 160));
  EXPECT_FLOAT_EQ(hud.angulo, 120.0f);

  const auto& drawn = rt.gui().elements();
  // The order matters as well as the number: the dial comes first, so that the needle is drawn
  // over it.
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].texture, "GUI/TacometroFondo");
  EXPECT_EQ(drawn[0].matrix, Mat3(1.0f));
  EXPECT_EQ(drawn[1].texture, "GUI/TacometroAguja");
  // The needle's picture turned 120 degrees about the dial's centre: the
  // top of the dial goes to the lower right.
  const Vec3 top = drawn[1].matrix * Vec3(1120, 0, 1);
  // The top of the dial, (1120, 0), should land near (1258.6, 240). y grows downward here, which
  // is why the cosine is subtracted.
  EXPECT_NEAR(top.x, 1120 + 160 * std::sin(glm::radians(120.0f)), 1e-2);
  EXPECT_NEAR(top.y, 160 - 160 * std::cos(glm::radians(120.0f)), 1e-2);
  EXPECT_EQ(rt.gui().matrix(), Mat3(1.0f)) << "restored for whoever draws next";
}

TEST(MostrarFPS, AveragesTheLastHalfSecondAndHoldsItWhilePaused) {
  Runtime rt;
  rt.set_frame_time(1.0f / 30.0f);
  MostrarFPS& fps = rt.CreateObject("FPS").AddScript<MostrarFPS>();
  // The layout is ready as soon as the script is added, before a frame has run: 0.4 and 0.95 of
  // the screen for the position, 0.2 and 0.05 for the size.
  EXPECT_FLOAT_EQ(fps.Posicion_X_FRAMES, 512);
  EXPECT_FLOAT_EQ(fps.Posicion_Y_FRAMES, 684);
  EXPECT_FLOAT_EQ(fps.Ancho_GUI_FRAMES, 256);
  EXPECT_FLOAT_EQ(fps.Alto_GUI_FRAMES, 36);
  auto label = [&] {
    for (const GuiElement& e : rt.gui().elements()) {
      if (e.kind == GuiElementKind::Label) return e;
    }
    // ADD_FAILURE with an empty element is used because the fatal gtest macros return nothing and
    // cannot stand in a function that returns a value.
    ADD_FAILURE() << "no label";
    return GuiElement{};
  };
  // Ten frames of 1/30 s make 0.33 s, short of the interval; the six that follow bring it to 0.53
  // s.
  rt.RunFrames(10);
  EXPECT_EQ(label().text, "FPS : ") << "nothing before the first half second";
  EXPECT_EQ(label().rect, (PixelRect{512, 684, 256, 36}));
  EXPECT_EQ(label().look.font_size, 32);
  EXPECT_EQ(label().look.text_color, (Color{0, 0, 0, 1}));
  rt.RunFrames(6);
  EXPECT_EQ(label().text, "FPS : 30.00");
  // Paused at a real 60 frames a second: the interval stands, the value holds,
  // and after the pause the average takes in every frame counted.
  rt.set_frame_time(1.0f / 60.0f);
  rt.set_time_scale(0.0f);
  // With a time scale of 0 game time does not advance, so a hundred frames do not complete the
  // interval.
  rt.RunFrames(100);
  EXPECT_EQ(label().text, "FPS : 30.00");
  rt.set_time_scale(1.0f);
  // Thirty frames of 1/60 s add half a second of game time, enough to finish the interval left
  // open by the pause.
  rt.RunFrames(30);
  EXPECT_EQ(label().text, "FPS : 60.00");
}

TEST(PosicionadorHUDEscenaJuego, StacksTheReadOutsDownFromTheTop) {
  Runtime rt;
  // Nothing in the build starts until EndBuild, so the references below can be set after the
  // script is added.
  rt.BeginBuild();
  auto image = [&](const char* name, float h) {
    Object& o = rt.CreateObject(name);
    ScreenImage& i = o.AddScript<ScreenImage>();
    i.rect = PixelRect{40, 0, 200, h};
    return ScriptRef<ScreenImage>(o.ref(), &i);
  };
  Object& marcha = rt.CreateObject("Marcha");
  ScreenLabel& label = marcha.AddScript<ScreenLabel>();
  label.pixel_offset = Vec2(33, 5);
  PosicionadorHUDEscenaJuego& pos = rt.CreateObject("HUD").AddScript<PosicionadorHUDEscenaJuego>();
  pos.fondo_velocidad = image("v", 100);
  pos.fondo_tiempo = image("t", 80);
  pos.fondo_lap = image("l", 80);
  pos.guitext_marcha = ScriptRef<ScreenLabel>(marcha.ref(), &label);
  rt.EndBuild();
  EXPECT_FLOAT_EQ(pos.separacion, 10);
  // y counts from the bottom here, and each image goes 10 below the one above it: 720 - 10 - 100 =
  // 610, then 610 - 10 - 80 = 520, then 520 - 10 - 80 = 430.
  EXPECT_FLOAT_EQ(pos.fondo_velocidad->rect.y, 610);
  EXPECT_FLOAT_EQ(pos.fondo_tiempo->rect.y, 520);
  EXPECT_FLOAT_EQ(pos.fondo_lap->rect.y, 430);
  // The gear label keeps its x of 33; its old y of 5 is replaced.
  EXPECT_EQ(label.pixel_offset, Vec2(33, 650));
  EXPECT_FLOAT_EQ(pos.fondo_lap->rect.x, 40) << "x and sizes stay";
  EXPECT_FLOAT_EQ(pos.fondo_lap->rect.height, 80);
}

}  // namespace
}  // namespace rc

namespace rc {
namespace {

TEST(BarrasEstadoCoche, BarsGrowTowardHalfTheBackgroundAndRestartWhenShownAgain) {
  Runtime rt;
  Object& panel = rt.CreateObject("Panel");
  // Inactive before the script is added, so that it first comes to life with its five references
  // in place.
  panel.SetActive(false);
  BarrasEstadoCoche& barras = panel.AddScript<BarrasEstadoCoche>();
  auto image = [&](const char* name, float w) {
    Object& o = rt.CreateObject(name);
    ScreenImage& i = o.AddScript<ScreenImage>();
    i.rect = PixelRect{0, 0, w, 10};
    return ScriptRef<ScreenImage>(o.ref(), &i);
  };
  barras.fondo_barra_velocidad_maxima_coche = image("fondo", 400);
  ScriptRef<ScreenImage>* bars[] = {&barras.barra_velocidad_maxima_coche, &barras.barra_aceleracion_coche,
                                    &barras.barra_agarre_coche, &barras.barra_frenada_coche};
  // A starting width of 123 shows that the bars begin at nothing: growing from 123, the first
  // frame would give about 125.6 and not 6.67.
  for (auto* b : bars) *b = image("barra", 123);
  panel.SetActive(true);
  rt.Frame();
  EXPECT_FLOAT_EQ(barras.factor_conversion, 4.0f);
  // One frame closes 2 × frame time of the gap.
  const float first = 200.0f * 2.0f / 60.0f;
  for (auto* b : bars) EXPECT_NEAR((*b)->rect.width, first, 1e-3);
  // The gap shrinks by a thirtieth per frame, so the bars come ever closer to 200 without a last
  // step; after 300 more frames less than 0.01 is left.
  rt.RunFrames(300);
  for (auto* b : bars) EXPECT_NEAR((*b)->rect.width, 200.0f, 0.5f);
  panel.SetActive(false);
  panel.SetActive(true);
  // Read without a frame in between, so the reset must happen on activation itself.
  for (auto* b : bars) EXPECT_EQ((*b)->rect.width, 0.0f) << "shown again: from nothing";
  rt.Frame();
  for (auto* b : bars) EXPECT_NEAR((*b)->rect.width, first, 1e-3);
}

TEST(PosicionadorBarrasEstadoCoche, PutsTheTextBackgroundOnTopOfTheBars) {
  Runtime rt;
  rt.BeginBuild();
  Object& a = rt.CreateObject("barras");
  ScreenImage& fondo = a.AddScript<ScreenImage>();
  fondo.rect = PixelRect{10, 100, 300, 80};
  Object& b = rt.CreateObject("texto");
  ScreenImage& texto = b.AddScript<ScreenImage>();
  texto.rect = PixelRect{12, 0, 200, 30};
  PosicionadorBarrasEstadoCoche& pos = rt.CreateObject("pos").AddScript<PosicionadorBarrasEstadoCoche>();
  pos.fondo_barras = ScriptRef<ScreenImage>(a.ref(), &fondo);
  pos.fondo_texto = ScriptRef<ScreenImage>(b.ref(), &texto);
  rt.EndBuild();
  // The bars' background ends at 100 + 80 = 180 counted from the bottom, and the text starts
  // there; its x and size are kept.
  EXPECT_EQ(texto.rect, (PixelRect{12, 180, 200, 30}));
}

}  // namespace
}  // namespace rc
