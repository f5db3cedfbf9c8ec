// The rewards and their locks: the cups of a stage result, the trophy of
// a won championship, the experience badge, the padlock of a locked car
// and the buttons that offer a rewarded video.
#include <algorithm>
#include <cmath>

#include "content/visuals/menu_paint.h"
#include "content/visuals/menu_picture_makers.h"
#include "content/visuals/menu_pictures.h"

namespace rc {
namespace {

using namespace menu_paint;

struct Metal {
  Color dark, mid, light;
};
constexpr Metal kOro{{0.5f, 0.3f, 0.04f, 1}, {0.93f, 0.68f, 0.16f, 1}, {1.0f, 0.95f, 0.7f, 1}};
constexpr Metal kPlata{{0.36f, 0.38f, 0.43f, 1}, {0.75f, 0.78f, 0.83f, 1}, {1.0f, 1.0f, 1.0f, 1}};
constexpr Metal kBronce{{0.36f, 0.17f, 0.06f, 1}, {0.78f, 0.47f, 0.24f, 1}, {1.0f, 0.8f, 0.6f, 1}};

// Polished metal lit from the upper left: a bright band left of the middle
// of the piece and darker toward its sides.
Shader Polished(const Metal& m, float cx, float half) {
  return [=](float x, float y) {
    const float u = std::clamp((x - cx) / half, -1.0f, 1.0f);
    const float shine = std::exp(-std::pow((u + 0.35f) / 0.22f, 2.0f));
    const float body = 0.5f + 0.5f * std::cos(u * 1.5f);
    Color c = paint::Mix(m.dark, m.mid, body);
    c = paint::Mix(c, m.light, 0.85f * shine);
    (void)y;
    return c;
  };
}

float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
  return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0f) * std::min(rx, ry);
}

// The outline of a cup, `k` its scale from a 256-pixel picture, its rim's
// centre at (cx, top).
struct Copa {
  Shape bowl, handles, stem, foot, plinth;
};
Copa CupShapes(float cx, float top, float k) {
  Copa c;
  const float rx = 70 * k, ry = 92 * k;
  c.bowl = Intersect([=](float x, float y) { return Ellipse(x, y, cx, top, rx, ry); },
                     [=](float, float y) { return top - y; });
  c.handles = Union(Rim(Disc(cx - rx + 2 * k, top + 30 * k, 26 * k), 6 * k), Rim(Disc(cx + rx - 2 * k, top + 30 * k, 26 * k), 6 * k));
  c.stem = Union(Box(cx, top + ry + 12 * k, 9 * k, 18 * k, 3 * k),
                 [=](float x, float y) { return Ellipse(x, y, cx, top + ry + 10 * k, 18 * k, 8 * k); });
  c.foot = Polygon({{cx - 16 * k, top + ry + 28 * k}, {cx + 16 * k, top + ry + 28 * k}, {cx + 42 * k, top + ry + 46 * k},
                    {cx - 42 * k, top + ry + 46 * k}});
  c.plinth = Box(cx, top + ry + 60 * k, 56 * k, 14 * k, 4 * k);
  return c;
}

void PaintCup(Picture& p, const Metal& m, float cx, float top, float k) {
  const Copa c = CupShapes(cx, top, k);
  const float rx = 70 * k;
  const Shape all = Union(Union(c.bowl, c.handles), Union(c.stem, c.foot));
  FillIn(p, [&](float x, float y) { return all(x, y) - 3.0f * k; }, kContorno, 0, 0, p.width, p.height);
  FillWith(p, c.handles, Polished(m, cx, rx + 30 * k));
  FillWith(p, c.stem, Polished(m, cx, 20 * k));
  FillWith(p, c.foot, Polished(m, cx, 42 * k));
  FillWith(p, c.bowl, Polished(m, cx, rx));
  // The opening at the top, seen a little from above.
  FillIn(p, [&](float x, float y) { return Ellipse(x, y, cx, top, rx, 11 * k); }, m.mid, 0, 0, p.width, p.height);
  FillIn(p, [&](float x, float y) { return Ellipse(x, y, cx, top + 1.5f * k, rx - 6 * k, 7 * k); }, m.dark, 0, 0, p.width,
         p.height);
  // The plinth in dark wood with a small plate.
  FillIn(p, [&](float x, float y) { return c.plinth(x, y) - 3.0f * k; }, kContorno, 0, 0, p.width, p.height);
  Gradient(p, c.plinth, top + 160 * k, top + 176 * k, Color{0.28f, 0.17f, 0.1f, 1}, Color{0.13f, 0.08f, 0.05f, 1});
  FillWith(p, Box(cx, top + 152 * k, 26 * k, 6 * k, 1.5f * k), Polished(m, cx, 30 * k));
}

Picture Cup(const Metal& m) {
  Picture p = Blank(256, 256);
  PaintCup(p, m, 128, 40, 1.0f);
  // A star stamped on the bowl.
  FillIn(p, Star(128, 92, 24, 10), Scale(m.light, 0.97f), 90, 60, 166, 124);
  FillIn(p, Rim(Star(128, 92, 24, 10), 1.0f), WithAlpha(m.dark, 0.7f), 90, 60, 166, 124);
  return p;
}

// No cup won: its outline in grey over a faint shadow of it.
Picture EmptyCup() {
  Picture p = Blank(256, 256);
  const Copa c = CupShapes(128, 40, 1.0f);
  const Shape all = Union(Union(Union(c.bowl, c.handles), Union(c.stem, c.foot)), c.plinth);
  FillIn(p, all, Color{0.4f, 0.43f, 0.5f, 0.22f}, 0, 0, 256, 256);
  FillIn(p, Rim(all, 2.5f), Color{0.65f, 0.68f, 0.74f, 0.9f}, 0, 0, 256, 256);
  FillIn(p, Rim([](float x, float y) { return Ellipse(x, y, 128, 40, 70, 11); }, 2.0f), Color{0.65f, 0.68f, 0.74f, 0.9f}, 0,
         0, 256, 256);
  return p;
}

// A won championship: a gold cup on a stepped plinth with an amber band,
// and sparkles round it.
Picture Trophy() {
  Picture p = Blank(256, 256);
  const float cx = 128;
  FillIn(p, Box(cx, 226, 80, 18, 5), kContorno, 0, 0, 256, 256);
  Gradient(p, Box(cx, 226, 77, 15, 4), 211, 241, Color{0.26f, 0.16f, 0.1f, 1}, Color{0.1f, 0.06f, 0.04f, 1});
  FillIn(p, Box(cx, 228, 77, 3.5f, 1), WithAlpha(kAmbar, 0.95f), 0, 220, 256, 236);
  PaintCup(p, kOro, cx, 40, 1.0f);
  FillIn(p, Star(cx, 92, 28, 11.5f), kOro.light, 90, 56, 166, 130);
  FillIn(p, Rim(Star(cx, 92, 28, 11.5f), 1.2f), WithAlpha(kOro.dark, 0.8f), 90, 56, 166, 130);
  for (const Vec2 s : {Vec2(30, 30), Vec2(226, 52), Vec2(26, 132), Vec2(230, 150)}) {
    FillIn(p, Star(s.x, s.y, 12, 3.5f), Color{1, 0.97f, 0.8f, 0.95f}, s.x - 14, s.y - 14, s.x + 14, s.y + 14);
  }
  return p;
}

// Experience: an amber star with "XP" across it.
Picture ExperienceIcon() {
  Picture p = Blank(128, 128);
  const Shape star = Star(64, 68, 60, 27);
  FillIn(p, [&](float x, float y) { return star(x, y) - 3.0f; }, kContorno, 0, 0, 128, 128);
  Gradient(p, star, 8, 120, Color{1.0f, 0.86f, 0.35f, 1}, Color{0.93f, 0.48f, 0.08f, 1});
  FillIn(p, Rim(Star(64, 68, 52, 23), 1.0f), Color{1, 1, 1, 0.35f}, 0, 0, 128, 128);
  const Mask text = TextMask(128, 128, "XP", 34, 64, 72, 0.0f, true);
  FillMask(p, Grow(text, 2.5f), [](float, float) { return Color{0.35f, 0.15f, 0.02f, 0.9f}; });
  FillMask(p, text, [](float, float) { return kBlancoTexto; });
  return p;
}

Picture Padlock() {
  Picture p = Blank(128, 128);
  const Shape shackle = Union(Intersect(Rim(Disc(64, 50, 24), 7), [](float, float y) { return y - 52.0f; }),
                              Union(Box(40, 62, 7, 14, 2), Box(88, 62, 7, 14, 2)));
  const Shape body = Box(64, 88, 42, 32, 9);
  FillIn(p, [&](float x, float y) { return std::min(shackle(x, y), body(x, y)) - 3.0f; }, kContorno, 0, 0, 128, 128);
  FillWith(p, shackle, Polished(kPlata, 64, 34));
  FillWith(p, body, Polished(kOro, 64, 42));
  FillIn(p, Intersect(body, [](float, float y) { return y - 66.0f; }), Color{1, 1, 1, 0.18f}, 0, 50, 128, 70);
  FillIn(p, Union(Disc(64, 82, 8), Polygon({{60, 84}, {68, 84}, {71, 104}, {57, 104}})), Color{0.2f, 0.12f, 0.03f, 1}, 40,
         60, 88, 110);
  return p;
}

// A film frame with a play mark: the rewarded video's offer.
Picture VideoButton(bool active) {
  Picture p = Blank(192, 192);
  const Shape card = Box(96, 96, 90, 90, 26);
  FillIn(p, Box(96, 96, 93, 93, 28), kContorno, 0, 0, 192, 192);
  FillIn(p, card, Color{1.0f, 0.85f, 0.5f, 1}, 0, 0, 192, 192);
  Gradient(p, Box(96, 96, 86, 86, 23), 10, 182, Color{1.0f, 0.62f, 0.16f, 1}, Color{0.8f, 0.3f, 0.05f, 1});
  // The film: a dark strip with holes along both edges.
  const Shape strip = Box(96, 96, 64, 52, 6);
  FillIn(p, strip, Color{0.1f, 0.1f, 0.12f, 1}, 20, 30, 172, 162);
  for (int i = 0; i < 6; ++i) {
    const float x = 50 + 18.4f * static_cast<float>(i);
    for (float y : {54.0f, 138.0f}) FillIn(p, Box(x, y, 5, 4.5f, 1.5f), Color{1.0f, 0.9f, 0.7f, 1}, x - 7, y - 7, x + 7, y + 7);
  }
  FillIn(p, Box(96, 96, 60, 30, 3), Color{0.22f, 0.24f, 0.3f, 1}, 30, 60, 162, 132);
  FillIn(p, [](float x, float y) { return paint::ConvexPolygon(x, y, {{84, 78}, {116, 96}, {84, 114}}) - 3.0f; }, kBlancoTexto,
         70, 70, 125, 120);
  // "x2" in the corner: the reward doubles the experience.
  const Mask text = TextMask(192, 192, "x2", 30, 152, 160, 0.0f, true);
  FillIn(p, Disc(152, 160, 24), kContorno, 124, 132, 180, 188);
  FillIn(p, Disc(152, 160, 21), kVerde, 124, 132, 180, 188);
  FillMask(p, text, [](float, float) { return kBlancoTexto; });
  if (!active) {
    // Greyed and faded: nothing to watch now.
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        const Color c = p.Get(x, y);
        const float g = 0.3f * c.r + 0.55f * c.g + 0.15f * c.b;
        const float k = 0.55f * g + 0.12f;
        p.Set(x, y, Color{k, k, k * 1.05f, c.a * 0.75f});
      }
    }
  }
  return p;
}

}  // namespace

void RegisterAwardPictures() {
  RegisterPicture(menu_pic::kCopaOro, [] { return Cup(kOro); });
  RegisterPicture(menu_pic::kCopaPlata, [] { return Cup(kPlata); });
  RegisterPicture(menu_pic::kCopaBronce, [] { return Cup(kBronce); });
  RegisterPicture(menu_pic::kCopaVacia, EmptyCup);
  RegisterPicture(menu_pic::kTrofeo, Trophy);
  RegisterPicture(menu_pic::kIconoExperiencia, ExperienceIcon);
  RegisterPicture(menu_pic::kCandado, Padlock);
  RegisterPicture(menu_pic::kBotonVideo, [] { return VideoButton(true); });
  RegisterPicture(menu_pic::kBotonVideoDesactivado, [] { return VideoButton(false); });
}

}  // namespace rc
