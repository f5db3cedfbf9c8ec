// The menus' top bar, panel, buttons, arrows, selection frame, tick and
// the language flags; and the registration of every menu picture.
#include "content/visuals/menu_pictures.h"

#include <algorithm>
#include <cmath>

#include "content/visuals/menu_paint.h"
#include "content/visuals/menu_picture_makers.h"

namespace rc {
namespace {

using namespace menu_paint;

// --- the top bar and the panel.

Picture BarraSuperior() {
  Picture p = Blank(1024, 72);
  Gradient(p, [](float, float) { return -1.0f; }, 0, 72, WithAlpha(kPizarraAlta, 0.92f), WithAlpha(kPizarraBaja, 0.92f));
  FillIn(p, [](float, float y) { return y - 62.0f; }, Color{1, 1, 1, 0.06f}, 0, 0, 1024, 40);  // gloss on top
  FillIn(p, [](float, float y) { return std::abs(y - 67.5f) - 2.5f; }, kAmbar, 0, 62, 1024, 72);
  FillIn(p, [](float, float y) { return std::abs(y - 71.0f) - 1.0f; }, kContorno, 0, 68, 1024, 72);
  return p;
}

// A rounded panel: dark outline, a thin light rim, a body darkening down.
void PanelShape(Picture& p, float r, Color top, Color bottom, Color rim) {
  const float cx = 0.5f * static_cast<float>(p.width), cy = 0.5f * static_cast<float>(p.height);
  const float h = static_cast<float>(p.height);
  FillIn(p, Box(cx, cy, cx - 1, cy - 1, r), kContorno, 0, 0, p.width, p.height);
  FillIn(p, Box(cx, cy, cx - 2, cy - 2, r - 1), rim, 0, 0, p.width, p.height);
  const float edge = std::max(2.0f, 0.03f * h);
  const Shape body = Box(cx, cy, cx - 2 - edge, cy - 2 - edge, r - 1 - edge);
  Gradient(p, body, 0, h, top, bottom);
  // The gloss of the upper half.
  FillIn(p, Intersect(body, [h](float, float y) { return y - 0.45f * h; }), Color{1, 1, 1, 0.08f}, 0, 0, p.width, 0.5f * h);
}

Picture Panel() {
  Picture p = Blank(512, 384);
  PanelShape(p, 28, WithAlpha(kPizarraAlta, 0.86f), WithAlpha(kPizarraBaja, 0.9f), WithAlpha(kBorde, 0.7f));
  // An amber line under the panel's top, where titles sit.
  FillIn(p, Box(256, 22, 180, 2, 2), WithAlpha(kAmbar, 0.85f), 60, 12, 452, 32);
  return p;
}

struct Tonos {
  Color top, bottom, rim, accent;
};
constexpr Tonos kTonoPizarra{{0.3f, 0.35f, 0.45f, 0.97f}, {0.12f, 0.14f, 0.19f, 0.97f}, {0.62f, 0.69f, 0.8f, 1}, kAmbar};
constexpr Tonos kTonoVerde{{0.24f, 0.68f, 0.33f, 0.98f}, {0.07f, 0.35f, 0.14f, 0.98f}, {0.65f, 0.95f, 0.66f, 1},
                           {0.8f, 1.0f, 0.6f, 1}};
constexpr Tonos kTonoRojo{{0.8f, 0.24f, 0.18f, 0.98f}, {0.42f, 0.08f, 0.06f, 0.98f}, {1.0f, 0.66f, 0.58f, 1},
                          {1.0f, 0.8f, 0.4f, 1}};

Picture Boton(int w, int h, const Tonos& t) {
  Picture p = Blank(w, h);
  const float fh = static_cast<float>(h);
  PanelShape(p, 0.3f * fh, t.top, t.bottom, t.rim);
  // An accent line along the bottom, inside the rim.
  const float cx = 0.5f * static_cast<float>(w);
  FillIn(p, Box(cx, fh - 0.12f * fh, cx - 0.3f * fh, 0.025f * fh, 0.025f * fh), WithAlpha(t.accent, 0.9f), 0, 0.8f * fh,
         w, fh);
  return p;
}

// --- arrows, the selection frame and the tick.

Picture Flecha(bool derecha) {
  Picture p = Blank(128, 128);
  FillIn(p, Disc(64, 64, 62), kContorno, 0, 0, 128, 128);
  FillIn(p, Disc(64, 64, 59), Color{1.0f, 0.86f, 0.55f, 1}, 0, 0, 128, 128);
  Gradient(p, Disc(64, 64, 55), 9, 119, Color{1.0f, 0.66f, 0.2f, 1}, Color{0.84f, 0.36f, 0.06f, 1});
  FillIn(p, Intersect(Disc(64, 64, 55), [](float, float y) { return y - 60.0f; }), Color{1, 1, 1, 0.12f}, 0, 0, 128, 64);
  const float k = derecha ? 1.0f : -1.0f;
  const std::vector<Vec2> tri = {{64 + k * 30, 64}, {64 - k * 18, 34}, {64 - k * 18, 94}};
  FillIn(p, [&](float x, float y) { return paint::ConvexPolygon(x, y + 3, tri) - 4.0f; }, Color{0, 0, 0, 0.3f}, 0, 0, 128, 128);
  FillIn(p, [&](float x, float y) { return paint::ConvexPolygon(x, y, tri) - 4.0f; }, kBlancoTexto, 0, 0, 128, 128);
  return p;
}

Picture MarcoSeleccion() {
  Picture p = Blank(384, 256);
  const Shape frame = Box(192, 128, 182, 118, 22);
  // A soft glow outside the amber rim, the inside left clear.
  FillWith(p, Cut([](float, float) { return -1.0f; }, frame), [&](float x, float y) {
    const float d = std::max(0.0f, frame(x, y));
    return WithAlpha(kAmbar, 0.55f * std::exp(-d / 4.0f));
  });
  FillIn(p, Rim(frame, 5.0f), kContorno, 0, 0, 384, 256);
  FillIn(p, Rim(frame, 3.5f), kAmbar, 0, 0, 384, 256);
  FillIn(p, Rim(Box(192, 128, 180.5f, 116.5f, 20.5f), 0.8f), Color{1, 0.95f, 0.8f, 0.9f}, 0, 0, 384, 256);
  return p;
}

Picture Marca() {
  Picture p = Blank(128, 128);
  FillIn(p, Disc(64, 64, 60), kContorno, 0, 0, 128, 128);
  Gradient(p, Disc(64, 64, 56), 8, 120, Color{0.45f, 0.95f, 0.5f, 1}, Color{0.12f, 0.55f, 0.22f, 1});
  FillIn(p, Rim(Disc(64, 64, 52), 1.0f), Color{1, 1, 1, 0.35f}, 0, 0, 128, 128);
  Tick(p, 64, 66, 64, kBlancoTexto);
  return p;
}

// --- the flags, 3:2, drawn four samples a pixel each way.

constexpr int kBanderaW = 384, kBanderaH = 256;

template <typename F>
Picture Bandera(F colour_at) {
  Picture p = Blank(kBanderaW, kBanderaH);
  const float w = kBanderaW - 8.0f, h = kBanderaH - 8.0f;  // a margin for the outline
  const Shape cloth = Box(0.5f * kBanderaW, 0.5f * kBanderaH, 0.5f * w, 0.5f * h, 8);
  FillIn(p, Box(0.5f * kBanderaW, 0.5f * kBanderaH, 0.5f * w + 2, 0.5f * h + 2, 10), kContorno, 0, 0, kBanderaW, kBanderaH);
  FillWith(p, cloth, [&](float x, float y) {
    Color sum{0, 0, 0, 0};
    for (int j = 0; j < 4; ++j) {
      for (int i = 0; i < 4; ++i) {
        const float u = (x - 0.5f + (static_cast<float>(i) + 0.5f) / 4.0f - 4.0f) / w;
        const float v = (y - 0.5f + (static_cast<float>(j) + 0.5f) / 4.0f - 4.0f) / h;
        const Color c = colour_at(u, v);
        sum = Color{sum.r + c.r / 16, sum.g + c.g / 16, sum.b + c.b / 16, 1};
      }
    }
    // A gentle wave of light across the cloth.
    const float u = (x - 4.0f) / w;
    return Scale(sum, 0.9f + 0.12f * std::sin(u * 7.0f + 0.6f) - 0.04f * (y / kBanderaH));
  }, 0, 0, kBanderaW, kBanderaH);
  return p;
}

Picture BanderaEspana() {
  return Bandera([](float, float v) {
    const bool yellow = v >= 0.25f && v < 0.75f;
    return yellow ? Color{0.99f, 0.77f, 0.0f, 1} : Color{0.78f, 0.07f, 0.1f, 1};
  });
}

// The Union flag on a 60 by 40 grid here (its own is 60 by 30; the bands
// keep their widths in grid units of the height): white and red crosses,
// white saltire with the red counterchanged.
Picture BanderaReinoUnido() {
  return Bandera([](float u, float v) {
    const Color blue{0.0f, 0.14f, 0.49f, 1}, white{1, 1, 1, 1}, red{0.78f, 0.06f, 0.18f, 1};
    const float X = u * 60.0f, Y = v * 40.0f;
    const float unit = 40.0f / 30.0f;  // a grid unit of the flag's height
    const float diag = std::hypot(60.0f, 40.0f);
    const float d1 = (X * 40.0f - Y * 60.0f) / diag;           // negative below-left of the top-left diagonal
    const float d2 = (X * 40.0f + Y * 60.0f - 2400.0f) / diag;  // positive below-right of the other
    const bool left = X < 30.0f, top = Y < 20.0f;
    Color c = blue;
    const bool on1 = (left == top), on2 = (left != top);  // which diagonal crosses this quarter
    if ((on1 && std::abs(d1) < 3 * unit) || (on2 && std::abs(d2) < 3 * unit)) c = white;
    if (on1 && ((top && d1 > -2 * unit && d1 <= 0) || (!top && d1 >= 0 && d1 < 2 * unit))) c = red;
    if (on2 && ((top && d2 > -2 * unit && d2 <= 0) || (!top && d2 >= 0 && d2 < 2 * unit))) c = red;
    if (std::abs(X - 30.0f) < 5 * unit || std::abs(Y - 20.0f) < 5 * unit) c = white;
    if (std::abs(X - 30.0f) < 3 * unit || std::abs(Y - 20.0f) < 3 * unit) c = red;
    return c;
  });
}

}  // namespace

void RegisterMenuFramePictures() {
  RegisterPicture(menu_pic::kFondo, MenuBackdrop);
  RegisterPicture(menu_pic::kBarraSuperior, BarraSuperior);
  RegisterPicture(menu_pic::kPanel, Panel);
  RegisterPicture(menu_pic::kBoton, [] { return Boton(512, 128, kTonoPizarra); });
  RegisterPicture(menu_pic::kBotonVerde, [] { return Boton(512, 128, kTonoVerde); });
  RegisterPicture(menu_pic::kBotonRojo, [] { return Boton(512, 128, kTonoRojo); });
  RegisterPicture(menu_pic::kBotonCuadrado, [] { return Boton(128, 128, kTonoPizarra); });
  RegisterPicture(menu_pic::kFlechaDerecha, [] { return Flecha(true); });
  RegisterPicture(menu_pic::kFlechaIzquierda, [] { return Flecha(false); });
  RegisterPicture(menu_pic::kMarcoSeleccion, MarcoSeleccion);
  RegisterPicture(menu_pic::kMarca, Marca);
  RegisterPicture(menu_pic::kBanderaEspana, BanderaEspana);
  RegisterPicture(menu_pic::kBanderaReinoUnido, BanderaReinoUnido);
}

void RegisterMenuPictures() {
  RegisterMenuFramePictures();
  RegisterAwardPictures();
  RegisterMenuCardPictures();
  RegisterCircuitPictures();
}

}  // namespace rc
