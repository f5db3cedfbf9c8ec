/*
 * Checks where the placer scripts put images, labels and result rows on a screen of known size.
 * Each test fills a scene inside EscenaGui::Construir, so that sizes and references are set before
 * the creation hooks run, and keeps plain pointers to the scripts it reads afterwards. Expected y
 * values count upward from the bottom of the screen, while the starting x values must come through
 * unchanged. The row tests build a column with Filas, read it back with Alturas and compare it
 * with ExpectAlturas.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gui/parametros_gui_text.h"
#include "gui/parametros_gui_texture.h"
#include "gui/posicionador_barra_superior_menus.h"
#include "gui/posicionador_gui_text_relativo_fondo.h"
#include "gui/posicionador_gui_texture_centrado.h"
#include "gui/posicionador_gui_texture_relativo_fondo.h"
#include "gui/posicionador_gui_texture_relativo_gui_text.h"
#include "gui/posicionador_menu_resultado_etapa_mundial.h"
#include "gui/posicionador_menu_resultado_rally_cross.h"
#include "platform/object.h"
#include "tests/gui/escena_gui.h"

namespace rc {
namespace {

using test::EscenaGui;

// The rect is filled in while the scene is being built, so a placer that works from the image's
// height finds it already there.
ScreenImage& Imagen(Runtime& r, const char* nombre, PixelRect rect) {
  ScreenImage& i = r.CreateObject(nombre).AddScript<ScreenImage>();
  i.rect = rect;
  return i;
}

TEST(RelativosTest, TopBarSitsFlushWithTheTopEdge) {
  for (int h : {720, 480, 1440}) {
    EscenaGui e(1280, h);
    ScreenImage* barra = nullptr;
    e.Construir([&](Runtime& r) {
      barra = &Imagen(r, "Barra", {10, 5, 1280, 80});
      r.CreateObject("Menu").AddScript<PosicionadorBarraSuperiorMenus>().fondo_barra = barra->object().GetScript<ScreenImage>();
    });
    // y is the bottom edge, so the 80 high bar belongs at 640, 400 and 1360 on the three screens.
    EXPECT_FLOAT_EQ(barra->rect.y, h - 80.0f) << h;
    EXPECT_FLOAT_EQ(barra->rect.x, 10.0f);
  }
}

TEST(RelativosTest, ImageCentredOnTheScreenAndOnABackground) {
  EscenaGui e(1280, 720);
  ScreenImage* centrada = nullptr;
  ScreenImage* sobre_fondo = nullptr;
  e.Construir([&](Runtime& r) {
    centrada = &Imagen(r, "Logo", {50, 0, 300, 100});
    centrada->object().AddScript<PosicionadorGUITextureCentrado>();
    ScreenImage& fondo = Imagen(r, "Fondo", {0, 100, 400, 60});
    sobre_fondo = &Imagen(r, "Icono", {30, 0, 20, 20});
    sobre_fondo->object().AddScript<PosicionadorGUITextureRelativoFondo>().fondo_guitexture =
        fondo.object().GetScript<ScreenImage>();
  });
  EXPECT_FLOAT_EQ(centrada->rect.y, 310.0f);
  EXPECT_FLOAT_EQ(centrada->rect.x, 50.0f);
  EXPECT_FLOAT_EQ(sobre_fondo->rect.y, 120.0f);  // (60 - 20) / 2 + 100
  EXPECT_FLOAT_EQ(sobre_fondo->rect.x, 30.0f);
}

// The first-frame placers see their reference already placed by the
// parameter scripts at creation.
TEST(RelativosTest, FirstFramePlacersReadReferencesPlacedAtCreation) {
  EscenaGui e(1280, 720);
  ScreenLabel* texto = nullptr;
  ScreenImage* icono = nullptr;
  e.Construir([&](Runtime& r) {
    // background at y 0.25 H = 180, 0.05 W = 64 high
    Object& f = r.CreateObject("Fondo");
    f.AddScript<ScreenImage>();
    auto& pf = f.AddScript<ParametrosGUITexture>();
    pf.posicion_y = 0.25f;
    pf.escala_x = 0.5f;
    // The vertical scale is taken from the width: 0.05 * 1280 = 64. Taken from the height it would
    // give 36, and the text would land at 198 instead of 212.
    pf.escala_y = 0.05f;
    Object& t = r.CreateObject("Texto");
    texto = &t.AddScript<ScreenLabel>();
    texto->pixel_offset = Vec2(77.0f, 0.0f);
    t.AddScript<PosicionadorGUITextRelativoFondo>().fondo_guitexture = f.GetScript<ScreenImage>();
    // a label at y 0.5 H = 360
    Object& l = r.CreateObject("Leyenda");
    l.AddScript<ScreenLabel>();
    l.AddScript<ParametrosGUIText>().posicion_y = 0.5f;
    icono = &Imagen(r, "Icono", {5, 0, 40, 30});
    icono->object().AddScript<PosicionadorGUITextureRelativoGUIText>().etiqueta = l.GetScript<ScreenLabel>();
  });
  // Construir has already placed the background and the label; the two placers that read them do
  // their work in this frame.
  e.rt.Frame();
  EXPECT_FLOAT_EQ(texto->pixel_offset.y, 212.0f);  // 180 + 64 / 2
  EXPECT_FLOAT_EQ(texto->pixel_offset.x, 77.0f);
  EXPECT_FLOAT_EQ(icono->rect.y, 345.0f);  // 360 - 30 / 2
  EXPECT_FLOAT_EQ(icono->rect.x, 5.0f);
}

// ------------------------------------------------------------ result rows

std::vector<ScriptRef<ScreenImage>> Filas(Runtime& r, int n, float alto) {
  std::vector<ScriptRef<ScreenImage>> filas;
  // Every row starts at y 0, so one that the placer fails to move shows up in the comparison.
  for (int i = 0; i < n; ++i) filas.push_back(Imagen(r, "Fila", {0, 0, 500, alto}).object().GetScript<ScreenImage>());
  return filas;
}

// Dereferences each entry, so the list must not hold an empty reference; the test with a missing
// row reads its rows by index instead.
std::vector<float> Alturas(const std::vector<ScriptRef<ScreenImage>>& filas) {
  std::vector<float> y;
  for (const auto& f : filas) y.push_back(f->rect.y);
  return y;
}

void ExpectAlturas(const std::vector<float>& y, const std::vector<float>& esperado) {
  // A failed ASSERT leaves this helper, not the calling test, and keeps the loop from reading past
  // the end of esperado.
  ASSERT_EQ(y.size(), esperado.size());
  for (std::size_t i = 0; i < y.size(); ++i) EXPECT_NEAR(y[i], esperado[i], 1e-3f) << "row " << i;
}

TEST(FilasResultadoTest, RallyCrossRowsStackWithAWiderGapAboveTheSeventh) {
  EscenaGui e(1280, 720);
  PosicionadorMenuResultadoRallyCross* p = nullptr;
  e.Construir([&](Runtime& r) {
    p = &r.CreateObject("Menu").AddScript<PosicionadorMenuResultadoRallyCross>();
    p->fondos_izquierda = Filas(r, 8, 50.0f);
  });
  // The gap is 0.006 * 720 = 4.32 and the top row sits at 0.85 * 720 = 612. The seventh row gets
  // four gaps, 17.28, which puts it at 340.4 - 50 - 17.28 = 273.12.
  EXPECT_NEAR(p->separacion, 4.32f, 1e-5f);
  const float paso = 54.32f;
  const float y5 = 612.0f - 5 * paso;
  ExpectAlturas(Alturas(p->fondos_izquierda),
                {612.0f, 557.68f, 612.0f - 2 * paso, 612.0f - 3 * paso, 612.0f - 4 * paso, y5,
                 y5 - 50.0f - 17.28f, y5 - 50.0f - 17.28f - paso});
}

TEST(FilasResultadoTest, StageTableRightColumnHasNoWiderGap) {
  EscenaGui e(800, 480);
  PosicionadorMenuResultadoEtapaMundial* p = nullptr;
  e.Construir([&](Runtime& r) {
    p = &r.CreateObject("Menu").AddScript<PosicionadorMenuResultadoEtapaMundial>();
    p->fondos_izquierda = Filas(r, 7, 40.0f);
    p->fondos_derecha = Filas(r, 7, 30.0f);
  });
  const float s = 0.006f * 480.0f;  // 2.88
  const float top = 0.85f * 480.0f;  // 408
  std::vector<float> izquierda{top}, derecha{top};
  // The left column's last row gets the fourfold gap: 193.6 - 40 - 11.52 = 142.08. The right
  // column goes down by 32.88 each time and ends at 210.72.
  for (int k = 1; k < 7; ++k) {
    izquierda.push_back(izquierda.back() - 40.0f - (k == 6 ? 4.0f * s : s));
    derecha.push_back(derecha.back() - 30.0f - s);
  }
  ExpectAlturas(Alturas(p->fondos_izquierda), izquierda);
  ExpectAlturas(Alturas(p->fondos_derecha), derecha);
}

TEST(FilasResultadoTest, OnlyTheRowsYChangesAndShortOrEmptyTablesAreFine) {
  EscenaGui e(1280, 720);
  PosicionadorMenuResultadoRallyCross* uno = nullptr;
  e.Construir([&](Runtime& r) {
    uno = &r.CreateObject("Menu").AddScript<PosicionadorMenuResultadoRallyCross>();
    uno->fondos_izquierda = Filas(r, 1, 50.0f);
    uno->fondos_izquierda[0]->rect.x = 33.0f;
    r.CreateObject("Vacio").AddScript<PosicionadorMenuResultadoEtapaMundial>();
  });
  EXPECT_EQ(uno->fondos_izquierda[0]->rect, (PixelRect{33.0f, 612.0f, 500.0f, 50.0f}));
}

// A row whose background is gone is left out; the rows under it keep the
// table together instead of falling to the bottom of the screen.
TEST(FilasResultadoTest, MissingRowIsSkippedAndTheNextStacksUnderTheLastPlaced) {
  EscenaGui e(1280, 720);
  PosicionadorMenuResultadoRallyCross* p = nullptr;
  e.Construir([&](Runtime& r) {
    p = &r.CreateObject("Menu").AddScript<PosicionadorMenuResultadoRallyCross>();
    p->fondos_izquierda = Filas(r, 3, 50.0f);
    // Inserted before the hooks run, so the placer meets the hole on its first pass; the real rows
    // end up at indexes 0, 2 and 3.
    p->fondos_izquierda.insert(p->fondos_izquierda.begin() + 1, ScriptRef<ScreenImage>{});
  });
  EXPECT_NEAR(p->fondos_izquierda[0]->rect.y, 612.0f, 1e-3f);
  EXPECT_NEAR(p->fondos_izquierda[2]->rect.y, 557.68f, 1e-3f);
  EXPECT_NEAR(p->fondos_izquierda[3]->rect.y, 503.36f, 1e-3f);
}

}  // namespace
}  // namespace rc
