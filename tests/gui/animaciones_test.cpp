/*
 * Checks three screen animations against game time: an alpha that pulses, a label that grows from
 * size 0 and an image that slides to a target. The tests build a small screen in
 * EscenaGui::Construir, fill in the script's fields inside the lambda, then run frames and compare
 * with values worked out from speed and frame time. Crecimiento and SlideIn own the scene and keep
 * raw pointers into it, so those pointers are good only while the fixture lives. Delays are tested
 * from both sides, a little before the moment and a little after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "gui/efecto_texto_progresivo.h"
#include "gui/iluminacion_periodica_gui_text.h"
#include "gui/iluminacion_periodica_gui_texture.h"
#include "gui/posicionador_smooth_gui_texture.h"
#include "platform/audio.h"
#include "platform/game.h"
#include "platform/object.h"
#include "tests/gui/escena_gui.h"

namespace rc {
namespace {

using test::EscenaGui;

// ------------------------------------------------------------ pulse

struct Pulso {
  // Inputs of one pulse: centre alpha, half-width of the swing and angular speed in radians per
  // second.
  float alfa, rango, velocidad;
  float menor, mayor;  // the swing seen
};

// Recomputes the alpha after each frame as clamp(sin(t * velocidad) * rango + alfa, 0, 1) and
// compares it with the element's. Red, green and blue must keep their values, since the effect may
// touch only the alpha.
template <typename Elemento, typename Efecto>
void ComprobarPulso(const Pulso& p) {
  EscenaGui e(1280, 720);
  Elemento* el = nullptr;
  e.Construir([&](Runtime& r) {
    Object& o = r.CreateObject("Boton");
    el = &o.template AddScript<Elemento>();
    el->color = Color(0.2f, 0.4f, 0.6f, p.alfa);
    auto& f = o.template AddScript<Efecto>();
    f.rango = p.rango;
    f.velocidad = p.velocidad;
  });
  // Both start outside the range of an alpha, so the first frame replaces them.
  float menor = 10.0f, mayor = -10.0f;
  // At velocidad 3 a full cycle lasts 2.09 s, with its top at 0.52 s and its bottom at 1.57 s, so
  // 2.5 s sees both extremes.
  while (TimeSinceStart() < 2.5f) {
    e.rt.Frame();
    const float esperado = std::clamp(std::sin(TimeSinceStart() * p.velocidad) * p.rango + p.alfa, 0.0f, 1.0f);
    ASSERT_NEAR(el->color.a, esperado, 1e-5f);
    ASSERT_FLOAT_EQ(el->color.r, 0.2f);
    ASSERT_FLOAT_EQ(el->color.g, 0.4f);
    ASSERT_FLOAT_EQ(el->color.b, 0.6f);
    menor = std::min(menor, el->color.a);
    mayor = std::max(mayor, el->color.a);
  }
  EXPECT_NEAR(menor, p.menor, 2e-3f);
  EXPECT_NEAR(mayor, p.mayor, 2e-3f);
}

class PulsoTest : public ::testing::TestWithParam<Pulso> {};

TEST_P(PulsoTest, LabelAlphaSwingsAroundItsFirstFrameAlpha) {
  ComprobarPulso<ScreenLabel, IluminacionPeriodicaGUIText>(GetParam());
}
TEST_P(PulsoTest, ImageAlphaSwingsAroundItsFirstFrameAlpha) {
  ComprobarPulso<ScreenImage, IluminacionPeriodicaGUITexture>(GetParam());
}

// The extremes are alfa plus and minus rango, clamped: 0.5 and 0.2 give 0.3 to 0.7, while 0.5 and
// 0.8 would give -0.3 to 1.3 and are held to 0 to 1.
INSTANTIATE_TEST_SUITE_P(Pulsos, PulsoTest,
                         ::testing::Values(Pulso{0.5f, 0.2f, 3.0f, 0.3f, 0.7f},
                                           Pulso{0.5f, 0.0f, 3.0f, 0.5f, 0.5f},   // no swing
                                           Pulso{0.5f, 0.8f, 3.0f, 0.0f, 1.0f}));  // saturates, stays a colour

TEST(PulsoTest, VelocidadThreeHasAPeriodOfAboutTwoSeconds) {
  EscenaGui e(1280, 720, 0.001f);
  ScreenImage* el = nullptr;
  e.Construir([&](Runtime& r) {
    Object& o = r.CreateObject("Boton");
    el = &o.AddScript<ScreenImage>();
    el->color.a = 0.5f;
    auto& f = o.AddScript<IluminacionPeriodicaGUITexture>();
    f.rango = 0.2f;
    f.velocidad = 3.0f;
  });
  // times of the upward crossings of the initial alpha
  std::vector<float> cruces;
  float antes = 0.5f;
  while (TimeSinceStart() < 5.0f) {
    e.rt.Frame();
    // The start does not count as a crossing, because antes begins at 0.5 and not below it. The
    // first two come at about 2.09 s and 4.19 s, both inside the 5 s.
    if (antes < 0.5f && el->color.a >= 0.5f) cruces.push_back(TimeSinceStart());
    antes = el->color.a;
  }
  ASSERT_GE(cruces.size(), 2u);
  // The period is 2 * pi / 3. With frames of 1 ms each crossing is noted at most 1 ms late, so the
  // gap stays within the 2 ms allowed.
  EXPECT_NEAR(cruces[1] - cruces[0], 2.0944f, 2e-3f);
}

// ------------------------------------------------------------ growing text

struct Crecimiento {
  // With frames of 0.01 s a smooth of 100 points per second adds one point a frame, which makes
  // the expected sizes easy to count.
  EscenaGui e{1280, 720, 0.01f};
  ScreenLabel* label = nullptr;
  EfectoTextoProgresivo* efecto = nullptr;

  explicit Crecimiento(float smooth, int size = 40) {
    e.Construir([&](Runtime& r) {
      Object& o = r.CreateObject("Titulo");
      label = &o.AddScript<ScreenLabel>();
      label->font_size = size;
      efecto = &o.AddScript<EfectoTextoProgresivo>();
      efecto->smooth = smooth;
    });
  }
  // Rounds to the nearest frame: a quotient such as 0.2f / 0.01f can fall just under the whole
  // number, and a plain cast would then lose a frame.
  void Segundos(float s) { e.rt.RunFrames(static_cast<int>(std::lround(s / 0.01f))); }
};

TEST(EfectoTextoProgresivoTest, GrowsFromZeroToItsDesignedSizeAndStays) {
  Crecimiento c(100.0f);
  // Still before the first frame: the script has already stored the designed 40 and set the label
  // to 0.
  EXPECT_EQ(c.label->font_size, 0);
  EXPECT_FLOAT_EQ(c.efecto->size_fuente_definitiva, 40.0f);
  c.Segundos(0.2f);
  EXPECT_EQ(c.label->font_size, 20);
  c.Segundos(0.1f);
  EXPECT_EQ(c.label->font_size, 30);
  c.Segundos(0.1f);
  EXPECT_EQ(c.label->font_size, 40);
  EXPECT_FALSE(c.efecto->iniciar_progresion);
  EXPECT_FLOAT_EQ(c.efecto->aux, 0.0f);
  c.Segundos(1.0f);
  EXPECT_EQ(c.label->font_size, 40);
}

TEST(EfectoTextoProgresivoTest, ReactivatingTheLabelStartsAgainFromZero) {
  Crecimiento c(100.0f);
  c.Segundos(1.0f);
  Object& o = c.label->object();
  // Switching off and on is enough to reset the size, with no frame in between.
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(c.label->font_size, 0);
  c.Segundos(0.1f);
  EXPECT_EQ(c.label->font_size, 10);
  // switched off mid-growth: it starts over, not from where it stopped
  o.SetActive(false);
  c.Segundos(0.5f);
  o.SetActive(true);
  c.Segundos(0.05f);
  // Five frames from zero give 5. Going on from the 10 it had reached would give 15.
  EXPECT_EQ(c.label->font_size, 5);
  c.Segundos(1.0f);
  EXPECT_EQ(c.label->font_size, 40);
}

TEST(EfectoTextoProgresivoTest, AFrameThatOvershootsLandsExactlyOnTheDesignedSize) {
  Crecimiento c(3000.0f, 45);  // 30 points a frame
  c.Segundos(0.01f);
  EXPECT_EQ(c.label->font_size, 30);
  // The second step would reach 60, so the size is cut to the designed 45.
  c.Segundos(0.01f);
  EXPECT_EQ(c.label->font_size, 45);
}

// No growth rate would leave the text at size 0 for good: it shows at once.
TEST(EfectoTextoProgresivoTest, WithoutAGrowthRateTheTextShowsAtOnce) {
  for (float smooth : {0.0f, -50.0f}) {
    Crecimiento c(smooth);
    c.Segundos(0.01f);
    EXPECT_EQ(c.label->font_size, 40) << smooth;
    EXPECT_FALSE(c.efecto->iniciar_progresion);
  }
}

// ------------------------------------------------------------ slide-in

constexpr const char* kClip = "test/gui_desplazamiento";

struct SlideIn {
  EscenaGui e{1280, 720, 0.01f};
  ScreenImage* boton = nullptr;
  ScreenImage* objetivo = nullptr;
  PosicionadorSmoothGUITexture* slide = nullptr;
  SoundSource* sonido = nullptr;
  Object* caption = nullptr;

  // Each test names only the options that differ from these defaults. Without a caption or a
  // target, the matching reference on the slide is left unset.
  struct Opciones {
    bool escala = true, con_sonido = false, texto_despues = false, con_caption = true, con_objetivo = true;
  };

  explicit SlideIn(Opciones op) {
    auto clip = std::make_shared<SoundClip>();
    clip->path = kClip;
    clip->samples.assign(2205, 0);
    RegisterClip(clip);
    e.Construir([&](Runtime& r) {
      Object& t = r.CreateObject("Destino");
      objetivo = &t.AddScript<ScreenImage>();
      objetivo->rect = {500, 300, 80, 40};
      Object& s = r.CreateObject("Sonidos");
      sonido = &s.AddScript<SoundSource>();
      sonido->clip = kClip;
      Object& b = r.CreateObject("Boton");
      boton = &b.AddScript<ScreenImage>();
      // The button is 20 pixels wider than the target, which gives a diferencia of 10 when escala
      // is on.
      boton->rect = {0, 0, 100, 50};
      if (op.con_caption) caption = &r.CreateObject("Texto");
      slide = &b.AddScript<PosicionadorSmoothGUITexture>();
      if (op.con_objetivo) slide->objetivo_guitexture_smooth = t.GetScript<ScreenImage>();
      slide->smooth = 5.0f;
      slide->diferencia_escala = op.escala;
      slide->activar_sonido_movimiento_individual = op.con_sonido;
      slide->sonido_desplazamiento_botones = s.GetScript<SoundSource>();
      slide->aparecer_texto_despues_movimiento = op.texto_despues;
      if (caption) slide->texto_boton = caption->ref();
    });
  }
  void Segundos(float s) { e.rt.RunFrames(static_cast<int>(std::lround(s / 0.01f))); }
};

// The goal is the target's corner less diferencia on both axes: 500 - 10 = 490 and 300 - 10 = 290.
// Each frame covers 5 * 0.01 = 0.05 of what is left, so after 6 s the remainder is far below the
// 0.01 allowed.
TEST(PosicionadorSmoothTest, WiderButtonEndsCentredOverTheTargetAfterTheDelay) {
  SlideIn s({});
  s.Segundos(0.25f);
  EXPECT_FALSE(s.slide->posicionar_guitexture);
  EXPECT_EQ(s.boton->rect, (PixelRect{0, 0, 100, 50}));  // still before 0.3 s
  EXPECT_FLOAT_EQ(s.slide->diferencia, 10.0f);
  s.Segundos(0.1f);
  EXPECT_TRUE(s.slide->posicionar_guitexture);
  EXPECT_GT(s.boton->rect.x, 0.0f);
  s.Segundos(6.0f);
  EXPECT_NEAR(s.boton->rect.x, 490.0f, 0.01f);
  EXPECT_NEAR(s.boton->rect.y, 290.0f, 0.01f);
  EXPECT_NEAR(s.slide->vector_objetivo.x, 490.0f, 0.01f);
  EXPECT_FLOAT_EQ(s.boton->rect.width, 100.0f);
  // it keeps following the target
  s.objetivo->rect.x = 100.0f;
  // The goal is read anew while the slide runs, so moving the target to 100 brings the button to
  // 100 - 10 = 90.
  s.Segundos(6.0f);
  EXPECT_NEAR(s.boton->rect.x, 90.0f, 0.01f);
}

TEST(PosicionadorSmoothTest, OneStepMovesTheFractionSmoothTimesFrameTime) {
  SlideIn s({.escala = false});
  s.Segundos(0.3f);
  while (!s.slide->posicionar_guitexture) s.e.rt.Frame();
  // Taken once the slide is known to be running, so the next frame is exactly one step, whichever
  // frame the 0.3 s delay ended on.
  const PixelRect antes = s.boton->rect;
  s.e.rt.Frame();
  EXPECT_NEAR(s.boton->rect.x, antes.x + (500.0f - antes.x) * 0.05f, 1e-3f);
  EXPECT_NEAR(s.boton->rect.y, antes.y + (300.0f - antes.y) * 0.05f, 1e-3f);
  s.Segundos(8.0f);
  EXPECT_NEAR(s.boton->rect.x, 500.0f, 0.01f);  // no difference: onto the corner
  EXPECT_NEAR(s.boton->rect.y, 300.0f, 0.01f);
}

TEST(PosicionadorSmoothTest, SoundPlaysOnceWhenTheSlideStarts) {
  SlideIn s({.con_sonido = true});
  s.Segundos(0.25f);
  EXPECT_EQ(s.sonido->one_shot_count(), 0u);
  s.Segundos(0.1f);
  ASSERT_EQ(s.sonido->one_shot_count(), 1u);
  EXPECT_EQ(s.sonido->one_shots().back().clip, kClip);
  EXPECT_FLOAT_EQ(s.sonido->one_shots().back().volume, 1.0f);
  // The sound belongs to the start of the slide, not to its steps: 200 more frames of movement
  // must leave the count at 1.
  s.Segundos(2.0f);
  EXPECT_EQ(s.sonido->one_shot_count(), 1u);
}

TEST(PosicionadorSmoothTest, SilentWithoutTheSoundFlag) {
  SlideIn s({});
  s.Segundos(2.0f);
  EXPECT_EQ(s.sonido->one_shot_count(), 0u);
}

TEST(PosicionadorSmoothTest, CaptionShowsOneAndAHalfSecondsInOnlyWhenAsked) {
  SlideIn con({.texto_despues = true});
  con.e.rt.Frame();  // hidden at the first frame
  EXPECT_FALSE(con.caption->active_self());
  // With the frame above this makes 145 frames, 1.45 s. The next call takes it to 1.55 s, past the
  // moment the caption shows.
  con.Segundos(1.44f);  // 0.3 + 1.2 = 1.5
  EXPECT_FALSE(con.caption->active_self());
  con.Segundos(0.1f);
  EXPECT_TRUE(con.caption->active_self());

  SlideIn sin({.texto_despues = false});
  sin.Segundos(5.0f);
  // The caption is hidden in either case; without the flag nothing brings it back.
  EXPECT_FALSE(sin.caption->active_self());
}

TEST(PosicionadorSmoothTest, NoCaptionNoTargetAndAHiddenButtonAreAllQuiet) {
  SlideIn sin_caption({.texto_despues = true, .con_caption = false});
  sin_caption.Segundos(3.0f);
  EXPECT_NEAR(sin_caption.boton->rect.x, 490.0f, 0.5f);

  SlideIn sin_objetivo({.con_objetivo = false});
  sin_objetivo.Segundos(3.0f);
  // The delay still ends and raises the flag without a target, but the button keeps its place and
  // diferencia stays 0, having no width to compare with.
  EXPECT_TRUE(sin_objetivo.slide->posicionar_guitexture);
  EXPECT_EQ(sin_objetivo.boton->rect, (PixelRect{0, 0, 100, 50}));
  EXPECT_FLOAT_EQ(sin_objetivo.slide->diferencia, 0.0f);

  // a button hidden after the slide began stays where it was
  SlideIn oculto({});
  oculto.Segundos(0.5f);
  Object& b = oculto.boton->object();
  const PixelRect donde = oculto.boton->rect;
  b.SetActive(false);
  oculto.Segundos(1.0f);
  EXPECT_EQ(oculto.boton->rect, donde);
}

}  // namespace
}  // namespace rc
