/*
 * Checks how labels and images are placed from fractions of the screen, by two kinds of script.
 * The Parametros scripts place their element once, at creation, and switch off a live placer on
 * the same object; the Posicionador scripts place it again at every frame while enabled. X
 * positions scale with the screen's width and y positions with its height, but font sizes and both
 * sides of an image scale with the width alone. Results of the first kind are therefore checked
 * straight after Construir, and those of the second only after a frame.
 */
#include <gtest/gtest.h>

#include "tests/gui/escena_gui.h"
#include "gui/parametros_gui_text.h"
#include "gui/parametros_gui_texture.h"
#include "gui/posicionador_gui_text.h"
#include "gui/posicionador_gui_texture.h"
#include "platform/object.h"

namespace rc {
namespace {

using test::EscenaGui;

// ------------------------------------------------------------ labels

struct CasoTexto {
  // Screen size, the three fractions, and the font size and pixel offset they should give.
  int w, h;
  float x, y, fuente;
  int font_size;
  Vec2 offset;
};

class ReglaTextoTest : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(ReglaTextoTest, ParameterScriptPlacesTheLabelOnceAtCreation) {
  const CasoTexto c = GetParam();
  EscenaGui e(c.w, c.h);
  ScreenLabel* label = nullptr;
  Object* o = nullptr;
  e.Construir([&](Runtime& r) {
    o = &r.CreateObject("Titulo");
    o->set_local_position(Vec3(3.0f, 4.0f, 7.0f));
    label = &o->AddScript<ScreenLabel>();
    // An offset none of the cases produces, so a label that was never placed cannot pass.
    label->pixel_offset = Vec2(-1.0f, -1.0f);
    auto& p = o->AddScript<ParametrosGUIText>();
    p.posicion_x = c.x;
    p.posicion_y = c.y;
    p.size_fuente = c.fuente;
  });
  EXPECT_EQ(label->font_size, c.font_size);
  EXPECT_FLOAT_EQ(label->pixel_offset.x, c.offset.x);
  EXPECT_FLOAT_EQ(label->pixel_offset.y, c.offset.y);
  // Placement sets the object's scale to zero, while its position is left alone; depth() reads the
  // 7 from z.
  EXPECT_EQ(o->local_scale(), Vec3(0.0f));
  EXPECT_EQ(o->local_position(), Vec3(3.0f, 4.0f, 7.0f));  // the depth is the scene's
  EXPECT_EQ(label->depth(), 7);
}

TEST_P(ReglaTextoTest, LivePlacerAloneAlsoSetsTheDepthEveryFrame) {
  const CasoTexto c = GetParam();
  EscenaGui e(c.w, c.h);
  ScreenLabel* label = nullptr;
  PosicionadorGUIText* vivo = nullptr;
  e.Construir([&](Runtime& r) {
    Object& o = r.CreateObject("Titulo");
    label = &o.AddScript<ScreenLabel>();
    vivo = &o.AddScript<PosicionadorGUIText>();
    vivo->posicion_x = c.x;
    vivo->posicion_y = c.y;
    vivo->size_fuente = c.fuente;
    vivo->posicion_z = 4;
  });
  // The live placer does its work in a frame, so nothing is compared before this one.
  e.rt.Frame();
  EXPECT_EQ(label->font_size, c.font_size);
  EXPECT_FLOAT_EQ(label->pixel_offset.x, c.offset.x);
  EXPECT_FLOAT_EQ(label->pixel_offset.y, c.offset.y);
  EXPECT_EQ(label->depth(), 4);
  EXPECT_EQ(label->object().local_scale(), Vec3(0.0f));

  vivo->posicion_y = 0.5f;  // laid out while running: the next frame follows
  e.rt.Frame();
  EXPECT_FLOAT_EQ(label->pixel_offset.y, 0.5f * c.h);
}

// In the portrait case 0.1 gives 48 from the width of 480; taken from the height it would be 80.
// The first case gives x 0.1 * 1280 = 128 and y 0.9 * 720 = 648.
INSTANTIATE_TEST_SUITE_P(
    Pantallas, ReglaTextoTest,
    ::testing::Values(CasoTexto{1280, 720, 0.1f, 0.9f, 0.03f, 38, {128.0f, 648.0f}},  // 38.4 truncated
                      CasoTexto{800, 480, 0.5f, 0.25f, 0.05f, 40, {400.0f, 120.0f}},
                      CasoTexto{2560, 1440, 0.0f, 1.0f, 0.0149f, 38, {0.0f, 1440.0f}},  // 38.14
                      CasoTexto{480, 800, 0.25f, 0.5f, 0.1f, 48, {120.0f, 400.0f}}));    // portrait

// ------------------------------------------------------------ images

struct CasoImagen {
  // Screen size, position and scale fractions, and the rectangle in pixels they should give.
  int w, h;
  float x, y, ex, ey;
  PixelRect rect;
};

class ReglaImagenTest : public ::testing::TestWithParam<CasoImagen> {};

// Compares field by field with float tolerance, since products such as 0.1f * 1280 need not be
// exact, and a failure then names the side that is off.
void ExpectRect(const PixelRect& r, const PixelRect& esperado) {
  EXPECT_FLOAT_EQ(r.x, esperado.x);
  EXPECT_FLOAT_EQ(r.y, esperado.y);
  EXPECT_FLOAT_EQ(r.width, esperado.width);
  EXPECT_FLOAT_EQ(r.height, esperado.height);
}

// Gives the same fractions to both kinds of script on two objects and expects the same rectangle.
// The depths differ, 2 and 3, so that each is seen to come from its own script.
TEST_P(ReglaImagenTest, BothSidesScaleWithTheWidth) {
  const CasoImagen c = GetParam();
  EscenaGui e(c.w, c.h);
  ScreenImage* una_vez = nullptr;
  ScreenImage* viva = nullptr;
  e.Construir([&](Runtime& r) {
    Object& a = r.CreateObject("Boton");
    una_vez = &a.AddScript<ScreenImage>();
    auto& p = a.AddScript<ParametrosGUITexture>();
    p.posicion_x = c.x;
    p.posicion_y = c.y;
    p.escala_x = c.ex;
    p.escala_y = c.ey;
    p.posicion_z = 2;
    Object& b = r.CreateObject("Fondo");
    viva = &b.AddScript<ScreenImage>();
    auto& v = b.AddScript<PosicionadorGUITexture>();
    v.posicion_x = c.x;
    v.posicion_y = c.y;
    v.escala_x = c.ex;
    v.escala_y = c.ey;
    v.posicion_z = 3;
  });
  // Checked before any frame has run: the placement belongs to creation.
  ExpectRect(una_vez->rect, c.rect);
  EXPECT_EQ(una_vez->depth(), 2);
  EXPECT_EQ(una_vez->object().local_scale(), Vec3(0.0f));
  e.rt.Frame();
  ExpectRect(viva->rect, c.rect);
  EXPECT_EQ(viva->depth(), 3);
  EXPECT_EQ(viva->object().local_scale(), Vec3(0.0f));
}

// In the second case the width is 0.2 * 800 = 160 and the height 0.05 * 800 = 40, from the width
// again, while y is 0.75 * 480 = 360.
INSTANTIATE_TEST_SUITE_P(
    Pantallas, ReglaImagenTest,
    ::testing::Values(CasoImagen{1280, 720, 0.5f, 0.5f, 0.1f, 0.1f, {640, 360, 128, 128}},  // square on 16:9
                      CasoImagen{800, 480, 0.25f, 0.75f, 0.2f, 0.05f, {200, 360, 160, 40}},
                      CasoImagen{480, 800, 0.0f, 0.1f, 1.0f, 0.5f, {0, 80, 480, 240}}));

// ------------------------------------------------------------ both on one object

class AmbosScriptsTest : public ::testing::TestWithParam<bool> {};

TEST_P(AmbosScriptsTest, PlacedOnceAtCreationAndTheLivePlacerNeverRuns) {
  const bool vivo_primero = GetParam();  // the order they were put on the object
  EscenaGui e(1280, 720);
  ScreenImage* imagen = nullptr;
  PosicionadorGUITexture* vivo = nullptr;
  ParametrosGUITexture* parametros = nullptr;
  e.Construir([&](Runtime& r) {
    Object& o = r.CreateObject("Boton");
    imagen = &o.AddScript<ScreenImage>();
    // The live placer gets fractions far from the other script's: had it run, the rectangle would
    // be 1152, 648, 384, 384 and not 640, 360, 128, 128.
    auto poner_vivo = [&] {
      vivo = &o.AddScript<PosicionadorGUITexture>();
      vivo->posicion_x = vivo->posicion_y = 0.9f;
      vivo->escala_x = vivo->escala_y = 0.3f;
    };
    if (vivo_primero) poner_vivo();
    parametros = &o.AddScript<ParametrosGUITexture>();
    parametros->posicion_x = parametros->posicion_y = 0.5f;
    parametros->escala_x = parametros->escala_y = 0.1f;
    if (!vivo_primero) poner_vivo();
  });
  // Already off before the first frame, whichever of the two was added first.
  EXPECT_FALSE(vivo->enabled());
  e.rt.RunFrames(3);
  vivo->posicion_x = 0.0f;  // later changes have no effect in the running game
  e.rt.RunFrames(3);
  ExpectRect(imagen->rect, {640, 360, 128, 128});
  EXPECT_FALSE(vivo->este_guitexture);  // its first frame never came
  // The live placer copies its fractions into this script when it runs, so an unchanged 0.5 is one
  // more sign that it did not.
  EXPECT_FLOAT_EQ(parametros->posicion_x, 0.5f);
}

// Runs the test with the live placer added second and then first.
INSTANTIATE_TEST_SUITE_P(Ordenes, AmbosScriptsTest, ::testing::Bool());

TEST(ParametrosGUITextTest, SwitchesOffTheLivePlacerBesideIt) {
  EscenaGui e(1280, 720);
  ScreenLabel* label = nullptr;
  PosicionadorGUIText* vivo = nullptr;
  e.Construir([&](Runtime& r) {
    Object& o = r.CreateObject("Titulo");
    label = &o.AddScript<ScreenLabel>();
    vivo = &o.AddScript<PosicionadorGUIText>();
    // Would give a font of 640 if the live placer ran; the parameter script's 0.03 gives 38.
    vivo->size_fuente = 0.5f;
    auto& p = o.AddScript<ParametrosGUIText>();
    p.size_fuente = 0.03f;
  });
  e.rt.RunFrames(2);
  EXPECT_FALSE(vivo->enabled());
  EXPECT_EQ(label->font_size, 38);
}

// A live placer switched back on by hand (laying a screen out while it runs)
// copies its fractions into the parameter script, which keeps them.
TEST(PosicionadorVivoTest, CopiesItsFractionsIntoTheParameterScript) {
  EscenaGui e(1280, 720);
  PosicionadorGUITexture* vivo_img = nullptr;
  ParametrosGUITexture* par_img = nullptr;
  PosicionadorGUIText* vivo_txt = nullptr;
  ParametrosGUIText* par_txt = nullptr;
  e.Construir([&](Runtime& r) {
    Object& a = r.CreateObject("Boton");
    a.AddScript<ScreenImage>();
    par_img = &a.AddScript<ParametrosGUITexture>();
    vivo_img = &a.AddScript<PosicionadorGUITexture>();
    Object& b = r.CreateObject("Titulo");
    b.AddScript<ScreenLabel>();
    par_txt = &b.AddScript<ParametrosGUIText>();
    vivo_txt = &b.AddScript<PosicionadorGUIText>();
  });
  // Creation has switched both live placers off, so they must be enabled by hand before they can
  // run.
  vivo_img->set_enabled(true);
  vivo_txt->set_enabled(true);
  // Every value is different within its script, so a copy into the wrong field would show.
  vivo_img->posicion_x = 0.1f;
  vivo_img->posicion_y = 0.2f;
  vivo_img->posicion_z = 5;
  vivo_img->escala_x = 0.3f;
  vivo_img->escala_y = 0.4f;
  vivo_txt->posicion_x = 0.6f;
  vivo_txt->posicion_y = 0.7f;
  vivo_txt->size_fuente = 0.02f;
  e.rt.Frame();
  EXPECT_FLOAT_EQ(par_img->posicion_x, 0.1f);
  EXPECT_FLOAT_EQ(par_img->posicion_y, 0.2f);
  EXPECT_EQ(par_img->posicion_z, 5);
  EXPECT_FLOAT_EQ(par_img->escala_x, 0.3f);
  EXPECT_FLOAT_EQ(par_img->escala_y, 0.4f);
  EXPECT_FLOAT_EQ(par_txt->posicion_x, 0.6f);
  EXPECT_FLOAT_EQ(par_txt->posicion_y, 0.7f);
  EXPECT_FLOAT_EQ(par_txt->size_fuente, 0.02f);
}

// The placement follows the screen size of the moment the hook runs.
TEST(PosicionadorVivoTest, FollowsAChangeOfScreenSize) {
  EscenaGui e(1280, 720);
  ScreenImage* imagen = nullptr;
  e.Construir([&](Runtime& r) {
    Object& o = r.CreateObject("Fondo");
    imagen = &o.AddScript<ScreenImage>();
    auto& v = o.AddScript<PosicionadorGUITexture>();
    v.posicion_x = v.posicion_y = 0.5f;
    v.escala_x = v.escala_y = 0.1f;
  });
  e.rt.Frame();
  // The first frame placed the image at 640, 360 with sides of 128. After the change the same
  // fractions give 400, 240 and 0.1 * 800 = 80 at the next frame.
  e.rt.set_screen_size(800, 480);
  e.rt.Frame();
  ExpectRect(imagen->rect, {400, 240, 80, 80});
}

// An element without its own image is logged and skipped; the rest of the
// screen is still placed.
TEST(ParametrosGUITextureTest, MissingOwnImageLeavesTheOthersPlaced) {
  EscenaGui e(1280, 720);
  ScreenImage* otra = nullptr;
  e.Construir([&](Runtime& r) {
    // Created before the good element, so that trouble here would have the chance to stop the
    // placing of Boton.
    r.CreateObject("SinImagen").AddScript<ParametrosGUITexture>().escala_x = 0.5f;
    Object& o = r.CreateObject("Boton");
    otra = &o.AddScript<ScreenImage>();
    auto& p = o.AddScript<ParametrosGUITexture>();
    p.escala_x = p.escala_y = 0.1f;
  });
  e.rt.RunFrames(2);
  // The position fractions are left at their defaults, which give the corner 0, 0; the sides are
  // 0.1 * 1280 = 128.
  ExpectRect(otra->rect, {0, 0, 128, 128});
}

}  // namespace
}  // namespace rc
