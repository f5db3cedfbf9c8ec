// The menus' larger cards: the promotion banner, the game's title, the
// standings cells, the pictures of a disputed stage by surface and the
// control-mode cards.
#include <algorithm>
#include <cmath>

#include "content/visuals/gui_pictures.h"
#include "content/visuals/icon.h"
#include "content/visuals/menu_paint.h"
#include "content/visuals/menu_picture_makers.h"
#include "content/visuals/menu_pictures.h"

namespace rc {
namespace {

using namespace menu_paint;

// Copies one pixel to one pixel, without scaling, so the source must already be drawn at its final
// size and (x0, y0) is where its top left corner lands. It blends over whatever is painted there,
// so the background has to come first. Fully clear source pixels are skipped.
void Blit(Picture& p, const Picture& src, int x0, int y0) {
  for (int y = 0; y < src.height; ++y) {
    for (int x = 0; x < src.width; ++x) {
      const Color c = src.Get(x, y);
      if (c.a > 0.0f) Blend(p, x0 + x, y0 + y, c, 1.0f);
    }
  }
}

// Chequers inside a shape, `cell` pixels a square.
void Chequered(Picture& p, const Shape& s, float cell, float x0, float y0, float x1, float y1) {
  // The whole shape is laid down dark first, and only the light squares are painted over it.
  FillIn(p, s, Color{0.06f, 0.06f, 0.07f, 1}, x0, y0, x1, y1);
  FillIn(p, Intersect(s, [=](float x, float y) {
    // The grid starts at (x0, y0), so that corner of the box also sets where the squares begin.
    // With cells of 13.5, a point 10 pixels right and 5 down falls in square 0, 0, whose even sum
    // makes it light; 20 pixels right gives 1, 0, which stays dark.
    const int i = static_cast<int>(std::floor((x - x0) / cell)), j = static_cast<int>(std::floor((y - y0) / cell));
    return (i + j) % 2 == 0 ? -1.0f : 1.0f;
  }), Color{0.96f, 0.96f, 0.96f, 1}, x0, y0, x1, y1);
}

// --- the promotion banner: the studio's games as bright tiles.

Picture Banner() {
  // Painted strictly back to front on fixed coordinates. The icon and the two drawn tiles are all
  // 160 pixels square on rows 48 to 208, starting at columns 60, 250 and 440, so a change to one
  // size or centre needs the others moved too.
  Picture p = Blank(1024, 256);
  const Shape card = Box(512, 128, 506, 122, 26);
  FillIn(p, Box(512, 128, 510, 126, 28), kContorno, 0, 0, 1024, 256);
  FillWith(p, card, [](float x, float y) {
    // The blend runs along a slant. Its largest value in this picture is 1024 + 0.6 * 256 =
    // 1177.6, so dividing by 1180 uses almost the whole 0 to 1 range.
    const float t = std::clamp((x + 0.6f * y) / 1180.0f, 0.0f, 1.0f);
    // Three colours in two halves: t = 0.25 is halfway from violet to pink, and t = 0.75 halfway
    // from pink to orange. Both halves give the same pink at 0.5, so no seam shows.
    Color c = t < 0.5f ? paint::Mix(Color{0.36f, 0.12f, 0.62f, 1}, Color{0.86f, 0.16f, 0.46f, 1}, t * 2)
                       : paint::Mix(Color{0.86f, 0.16f, 0.46f, 1}, Color{1.0f, 0.6f, 0.12f, 1}, t * 2 - 1);
    // Light rays slanting across.
    const float ray = std::sin((x - 1.4f * y) * 0.018f);
    // The negative half of the sine is cut to zero, which leaves plain bands between the rays.
    // They repeat about every 349 pixels across.
    return paint::Mix(c, Color{1, 1, 1, 1}, 0.07f * std::max(0.0f, ray));
  }, 0, 0, 1024, 256);
  FillIn(p, Rim(card, 2.0f), Color{1, 1, 1, 0.55f}, 0, 0, 1024, 256);
  // Three tiles: this game's icon, a chequered flag and a star.
  Blit(p, GameIcon(160), 60, 48);
  const Shape flag_tile = Box(330, 128, 80, 80, 22);
  // Shapes are distances, negative inside, so taking 3 away grows the tile by 3 pixels. Drawn
  // before the tile, it remains visible only as an outline.
  FillIn(p, [&](float x, float y) { return flag_tile(x, y) - 3; }, kContorno, 240, 38, 420, 218);
  Gradient(p, flag_tile, 48, 208, Color{0.12f, 0.7f, 0.45f, 1}, Color{0.04f, 0.4f, 0.25f, 1});
  // The pole spans columns 286 to 294, so the cloth, which starts at 294, touches it without
  // overlapping.
  FillIn(p, Box(290, 130, 4, 56, 2), kBlancoTexto, 280, 70, 300, 190);
  Chequered(p, Polygon({{294, 78}, {376, 84}, {376, 138}, {294, 132}}), 13.5f, 294, 78, 376, 138);
  const Shape star_tile = Box(520, 128, 80, 80, 22);
  FillIn(p, [&](float x, float y) { return star_tile(x, y) - 3; }, kContorno, 430, 38, 610, 218);
  Gradient(p, star_tile, 48, 208, Color{0.2f, 0.45f, 0.95f, 1}, Color{0.08f, 0.2f, 0.55f, 1});
  const Shape star = Star(520, 132, 56, 23);
  FillIn(p, star, Color{1.0f, 0.85f, 0.25f, 1}, 450, 60, 590, 200);
  // A big "play more" sign on the right.
  FillIn(p, Disc(860, 128, 78), kContorno, 770, 40, 950, 216);
  FillIn(p, Disc(860, 128, 74), kBlancoTexto, 770, 40, 950, 216);
  FillIn(p, [](float x, float y) { return paint::ConvexPolygon(x, y, {{836, 88}, {904, 128}, {836, 168}}) - 4; },
         Color{0.86f, 0.16f, 0.46f, 1}, 820, 80, 915, 176);
  // Each sparkle is two thin diamonds crossed at the same point, one upright and one lying flat.
  for (const Vec2 s : {Vec2(650, 60), Vec2(700, 190), Vec2(980, 52), Vec2(226, 214)}) {
    FillIn(p, Polygon({{s.x, s.y - 12}, {s.x + 3, s.y}, {s.x, s.y + 12}, {s.x - 3, s.y}}), Color{1, 1, 1, 0.9f}, s.x - 6,
           s.y - 14, s.x + 6, s.y + 14);
    FillIn(p, Polygon({{s.x - 12, s.y}, {s.x, s.y - 3}, {s.x + 12, s.y}, {s.x, s.y + 3}}), Color{1, 1, 1, 0.9f}, s.x - 14,
           s.y - 6, s.x + 14, s.y + 6);
  }
  return p;
}

// --- the house advertisement of the cars: the game's car under a spotlight,
// "14" in amber and a padlock, big enough for the whole screen.
Picture PublicidadCoches() {
  Picture p = Blank(1024, 576);
  const Shape card = Box(512, 288, 506, 282, 30);
  FillIn(p, Box(512, 288, 510, 286, 32), kContorno, 0, 0, 1024, 576);
  FillWith(p, card, [](float x, float y) {
    // A spotlight on the car, falling off into slate.
    const float d = std::hypot((x - 360.0f) / 420.0f, (y - 300.0f) / 300.0f);
    // Two overlapping fades by elliptical distance: the first reaches the lighter slate at d = 1,
    // the second starts toward the darker one at 0.6. At d = 0.8 the colour is 80% of the way to
    // the first, then 20% of the way to the second.
    const Color lit = paint::Mix(Color{0.98f, 0.62f, 0.22f, 1}, kPizarraAlta, std::clamp(d, 0.0f, 1.0f));
    return paint::Mix(lit, kPizarraBaja, std::clamp(d - 0.6f, 0.0f, 1.0f));
  }, 0, 0, 1024, 576);
  FillIn(p, Rim(card, 2.0f), Color{1, 1, 1, 0.45f}, 0, 0, 1024, 576);
  Blit(p, GameIcon(400), 160, 80);
  Write(p, "14", 230, 780, 250, kAmbar, true);
  // A null result leaves the padlock out, and the card is still returned with the rest.
  if (const Picture* lock = FindPicture(menu_pic::kCandado)) Blit(p, *lock, 716, 372);
  return p;
}

// --- the title: bold leaning letters, white into amber, with a dark edge
// and speed streaks trailing to the left.

Picture Logo() {
  constexpr int w = 1024, h = 256;
  Picture p = Blank(w, h);
  const Mask text = TextMask(w, h, "RALLYCROSS", 132, 540, 118, 0.22f, true);
  // The column of the first letter's edge is measured from the mask, so the streaks and the stripe
  // follow the word if its text or size changes. It starts at the full width so that any covered
  // pixel lowers it; coverage of half or less is ignored, which keeps faint edge pixels from
  // shifting it.
  float left = static_cast<float>(w);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (text.At(x, y) > 0.5f) left = std::min(left, static_cast<float>(x));
    }
  }
  // Streaks: tapered bars from the first letter back to the left edge.
  const float streaks[3][2] = {{84, 7}, {118, 9}, {152, 7}};  // row, half-height
  for (const auto& s : streaks) {
    // The fade divides by end - start, so the word must begin to the right of column 30.
    const float end = left - 12, start = 18;
    const std::vector<Vec2> bar = {{start, s[0] - 0.3f * s[1]}, {end, s[0] - s[1]}, {end + 10, s[0] + s[1]},
                                   {start, s[0] + 0.3f * s[1]}};
    // Both fade in from the left.
    auto fade = [=](float x) { return std::clamp((x - start) / (end - start), 0.0f, 1.0f); };
    // The dark edge uses the same fade as the orange bar, otherwise the outline would remain
    // visible where the bar has vanished. The fade holds at 1 beyond `end`, where the bar's lower
    // corner reaches 10 pixels further.
    FillWith(p, [&](float x, float y) { return paint::ConvexPolygon(x, y, bar) - 2.5f; },
             [&](float x, float) { return WithAlpha(kContorno, kContorno.a * fade(x)); }, 0, 0, end + 20, h);
    FillWith(p, Polygon(bar), [&](float x, float) { return WithAlpha(kNaranja, fade(x)); }, 0, 0, end + 20, h);
  }
  // An orange stripe under the word.
  const std::vector<Vec2> stripe = {{left + 10, 186}, {1000, 186}, {992, 204}, {left - 4, 204}};
  FillIn(p, [&](float x, float y) { return paint::ConvexPolygon(x, y, stripe) - 3; }, kContorno, 0, 170, w, 220);
  Gradient(p, Polygon(stripe), 186, 204, kAmbar, kNaranja);
  // The widest mask goes first and each narrower one covers its middle, leaving a dark band of 4
  // pixels (7 - 3) outside an orange one of 3. Coming after the streaks and stripe, the dark band
  // also parts the letters from them.
  FillMask(p, Grow(text, 7.0f), [](float, float) { return Color{0.05f, 0.05f, 0.08f, 0.95f}; });
  FillMask(p, Grow(text, 3.0f), [](float, float) { return kNaranja; });
  FillMask(p, text, [](float, float y) {
    // White down to row 70, full amber from row 170, and an even mix at row 120.
    return paint::Mix(Color{1, 1, 1, 1}, Color{1.0f, 0.8f, 0.3f, 1}, std::clamp((y - 70.0f) / 100.0f, 0.0f, 1.0f));
  });
  return p;
}

// --- the standings cells.

Picture Cell(Color top, Color bottom, Color rim, Color line) {
  // The contour is a filled box, not a ring, so a translucent gradient shows it underneath. The
  // gradient's box is 2 pixels smaller on each side, which leaves the border.
  Picture p = Blank(512, 64);
  FillIn(p, Box(256, 32, 255, 31, 8), kContorno, 0, 0, 512, 64);
  Gradient(p, Box(256, 32, 253, 29, 7), 3, 61, top, bottom);
  // Alpha 0 is how a caller asks for no rim, and likewise for no line below.
  if (rim.a > 0.0f) FillIn(p, Rim(Box(256, 32, 252, 28, 6), 1.5f), rim, 0, 0, 512, 64);
  if (line.a > 0.0f) FillIn(p, Box(256, 57, 246, 2, 1), line, 0, 50, 512, 64);
  return p;
}

// --- a disputed stage: its surface, dimmed, with a finish flag and a tick.

constexpr int kEtapaW = 512, kEtapaH = 288;

// `base` and `grain` are the surface's two tones, mixed by coarse noise. `stones` sets how much of
// the fine noise's upper range is brightened, and `dim` darkens the surface alone, since the flag
// and tick are painted afterwards at full strength.
Picture Disputada(Color base, Color grain, float stones, float dim, unsigned seed) {
  Picture p = Blank(kEtapaW, kEtapaH);
  const Shape card = Box(256, 144, 252, 140, 22);
  FillIn(p, Box(256, 144, 255, 143, 24), kContorno, 0, 0, kEtapaW, kEtapaH);
  FillWith(p, card, [=](float x, float y) {
    const float n = paint::Fractal(x / 40.0f, y / 40.0f, 64, seed);
    // The shifted seed keeps the fine speckle from following the coarse patches.
    const float fine = paint::Noise(x / 2.0f, y / 2.0f, 512, seed + 7);
    Color c = paint::Mix(base, grain, n);
    c = Scale(c, 0.85f + 0.3f * fine);
    // With `stones` at 0.06, noise above 0.94 becomes a bright speck; at 0 the threshold is 1.
    if (fine > 1.0f - stones) c = Scale(c, 1.25f);
    return Scale(c, dim);  // dimmed: no longer to be chosen
  }, 0, 0, kEtapaW, kEtapaH);
  FillIn(p, Rim(card, 1.5f), Color{1, 1, 1, 0.25f}, 0, 0, kEtapaW, kEtapaH);
  // The flag on its pole, then the tick badge over its corner.
  FillIn(p, Box(188, 150, 6, 92, 3), kContorno, 170, 50, 206, 250);
  FillIn(p, Box(188, 150, 4, 90, 2), Color{0.85f, 0.86f, 0.9f, 1}, 170, 50, 206, 250);
  const std::vector<Vec2> cloth = {{192, 62}, {330, 74}, {330, 160}, {192, 148}};
  FillIn(p, [&](float x, float y) { return paint::ConvexPolygon(x, y, cloth) - 3; }, kContorno, 180, 50, 345, 175);
  Chequered(p, Polygon(cloth), 21.5f, 192, 62, 330, 160);
  // The badge must follow the cloth, whose lower right corner at (330, 160) lies under it.
  FillIn(p, Disc(334, 176, 46), kContorno, 280, 120, 390, 232);
  Gradient(p, Disc(334, 176, 42), 134, 218, Color{0.45f, 0.95f, 0.5f, 1}, Color{0.12f, 0.55f, 0.22f, 1});
  Tick(p, 334, 178, 52, kBlancoTexto);
  return p;
}

// --- the control-mode cards: a phone held sideways with that mode's
// controls on its screen.

constexpr int kModoW = 384, kModoH = 256;

// The phone, and the screen's rectangle inside it.
void Phone(Picture& p) {
  // All coordinates assume the 384x256 card. The screen covers columns 32 to 352 and rows 28 to
  // 228, and the controls drawn later have to fit inside it. This must be painted first, because
  // its fills would cover them.
  FillIn(p, Box(192, 128, 186, 120, 30), kContorno, 0, 0, kModoW, kModoH);
  Gradient(p, Box(192, 128, 183, 117, 28), 10, 246, Color{0.34f, 0.37f, 0.44f, 1}, Color{0.14f, 0.15f, 0.19f, 1});
  FillIn(p, Rim(Box(192, 128, 181, 115, 26), 1.0f), Color{1, 1, 1, 0.3f}, 0, 0, kModoW, kModoH);
  // The screen: a bit of road ahead at dusk.
  FillWith(p, Box(192, 128, 160, 100, 8), [](float x, float y) {
    if (y < 96.0f) return paint::Mix(Color{0.2f, 0.22f, 0.4f, 1}, Color{0.85f, 0.5f, 0.3f, 1}, (y - 28.0f) / 68.0f);
    // The road's half-width grows from 6 at the horizon, row 96, to about 151 at the bottom row
    // 228, just short of the screen's 160, so a strip of verge remains on both sides.
    const float half = 6.0f + (y - 96.0f) * 1.1f;
    // The half-pixel offset and the clamp spread the road's edge over one pixel instead of a hard
    // step.
    const float road = std::clamp(half - std::abs(x - 192.0f) + 0.5f, 0.0f, 1.0f);
    return paint::Mix(Color{0.18f, 0.22f, 0.14f, 1}, Color{0.38f, 0.3f, 0.24f, 1}, road);
  }, 30, 26, 354, 230);
  FillIn(p, Disc(20, 128, 5), Color{0.06f, 0.06f, 0.08f, 1}, 12, 120, 28, 136);  // camera
}

// A round touch button, with a mark drawn by `mark`.
void TouchButton(Picture& p, float cx, float cy, float r, Color fill) {
  // Draws the button alone; callers add an ArrowMark at the same centre afterwards, or the fill
  // would hide it.
  FillIn(p, Disc(cx, cy, r + 2.5f), kContorno, cx - r - 4, cy - r - 4, cx + r + 4, cy + r + 4);
  Gradient(p, Disc(cx, cy, r), cy - r, cy + r, Scale(fill, 1.2f), Scale(fill, 0.75f));
  FillIn(p, Rim(Disc(cx, cy, r - 2), 0.8f), Color{1, 1, 1, 0.45f}, cx - r, cy - r, cx + r, cy + r);
}

// `dir` should have length 1, since it scales the triangle along with `k`. Rows grow downward, so
// (0, -1) points up: with k = 1.15 the tip sits 12.65 pixels above the centre.
void ArrowMark(Picture& p, float cx, float cy, Vec2 dir, float k) {
  const Vec2 side(-dir.y, dir.x), c(cx, cy);
  const std::vector<Vec2> tri = {c + dir * (11 * k), c - dir * (8 * k) + side * (10 * k), c - dir * (8 * k) - side * (10 * k)};
  // The box reaches 20k each way, enough for the triangle in any direction, as its farthest corner
  // is about 12.8k from the centre.
  FillIn(p, [&](float x, float y) { return paint::ConvexPolygon(x, y, tri) - 1.0f; }, kBlancoTexto, cx - 20 * k, cy - 20 * k,
         cx + 20 * k, cy + 20 * k);
}

constexpr Color kAzulBoton{0.22f, 0.4f, 0.78f, 1}, kVerdeBoton{0.2f, 0.66f, 0.3f, 1}, kRojoBoton{0.8f, 0.2f, 0.16f, 1};

// Without the accelerator its place at (316, 176) is left empty, and ModoAutomatico puts its badge
// there.
void Pedals(Picture& p, bool accelerator) {
  TouchButton(p, 262, 196, 22, kRojoBoton);
  ArrowMark(p, 262, 196, Vec2(0, 1), 1.0f);
  if (accelerator) {
    TouchButton(p, 316, 176, 26, kVerdeBoton);
    ArrowMark(p, 316, 176, Vec2(0, -1), 1.15f);
  }
}

void SteerButtons(Picture& p) {
  TouchButton(p, 70, 194, 22, kAzulBoton);
  ArrowMark(p, 70, 194, Vec2(-1, 0), 1.0f);
  TouchButton(p, 124, 194, 22, kAzulBoton);
  ArrowMark(p, 124, 194, Vec2(1, 0), 1.0f);
}

Picture ModoManual() {
  Picture p = Blank(kModoW, kModoH);
  Phone(p);
  SteerButtons(p);
  Pedals(p, true);
  return p;
}

// The accelerator works by itself: an amber "A" badge where its pedal was.
Picture ModoAutomatico() {
  Picture p = Blank(kModoW, kModoH);
  Phone(p);
  SteerButtons(p);
  Pedals(p, false);
  // Same centre and radii as the accelerator's button, 26 plus a 2.5 contour, so the badge fills
  // exactly that place. Moving the pedal means moving this and the letter too.
  FillIn(p, Disc(316, 176, 28.5f), kContorno, 284, 144, 348, 208);
  Gradient(p, Disc(316, 176, 26), 150, 202, Color{1.0f, 0.85f, 0.35f, 1}, Color{0.93f, 0.5f, 0.08f, 1});
  // The mask is as large as the card, so the letter is placed in the card's own coordinates.
  const Mask a = TextMask(kModoW, kModoH, "A", 34, 316, 177, 0.0f, true);
  FillMask(p, a, [](float, float) { return Color{0.2f, 0.1f, 0.02f, 1}; });
  return p;
}

Picture ModoVolante() {
  Picture p = Blank(kModoW, kModoH);
  Phone(p);
  // The wheel takes the place of the two steering buttons, spanning columns 50 to 146 and rows 124
  // to 220, inside the phone's screen.
  PaintSteeringWheel(p, 98, 172, 48, Color{0.92f, 0.93f, 0.96f, 0.95f}, Color{0.55f, 0.58f, 0.65f, 1});
  Pedals(p, true);
  return p;
}

}  // namespace

// Names are tied to functions without parameters, so the lambdas are there to fix the colours and
// numbers that Cell and Disputada need.
void RegisterMenuCardPictures() {
  RegisterPicture(menu_pic::kBanner, Banner);
  RegisterPicture(menu_pic::kPublicidadCoches, PublicidadCoches);
  RegisterPicture(menu_pic::kLogo, Logo);
  RegisterPicture(menu_pic::kCasillaPlayer, [] {
    return Cell(Color{0.98f, 0.62f, 0.16f, 0.92f}, Color{0.72f, 0.34f, 0.05f, 0.92f}, Color{1, 0.9f, 0.6f, 0.9f}, Color{});
  });
  RegisterPicture(menu_pic::kCasillaIa0, [] {
    return Cell(WithAlpha(kPizarraAlta, 0.85f), WithAlpha(kPizarraBaja, 0.85f), Color{}, Color{});
  });
  RegisterPicture(menu_pic::kCasillaIa1, [] {
    return Cell(Color{0.3f, 0.34f, 0.42f, 0.85f}, Color{0.17f, 0.2f, 0.26f, 0.85f}, Color{}, Color{});
  });
  RegisterPicture(menu_pic::kCasillaCabecera, [] {
    return Cell(Color{0.14f, 0.16f, 0.22f, 0.95f}, Color{0.06f, 0.07f, 0.1f, 0.95f}, Color{}, kAmbar);
  });
  // The surfaces' seeds are 10 apart, so neither a seed nor its +7 companion is used twice. The
  // brighter the surface, the higher its `dim`.
  RegisterPicture(menu_pic::kDisputadaTierra,
                  [] { return Disputada({0.55f, 0.4f, 0.26f, 1}, {0.7f, 0.52f, 0.34f, 1}, 0.06f, 0.45f, 11); });
  RegisterPicture(menu_pic::kDisputadaAsfalto,
                  [] { return Disputada({0.3f, 0.3f, 0.32f, 1}, {0.4f, 0.4f, 0.43f, 1}, 0.02f, 0.55f, 21); });
  RegisterPicture(menu_pic::kDisputadaNieve,
                  [] { return Disputada({0.8f, 0.86f, 0.97f, 1}, {0.97f, 0.98f, 1.0f, 1}, 0.0f, 0.62f, 31); });
  RegisterPicture(menu_pic::kModoControl0, ModoManual);
  RegisterPicture(menu_pic::kModoControl1, ModoAutomatico);
  RegisterPicture(menu_pic::kModoControlVolante, ModoVolante);
  RegisterPicture(menu_pic::kBlanco, [] { return Picture(8, 8, Color{1, 1, 1, 1}); });
}

}  // namespace rc
