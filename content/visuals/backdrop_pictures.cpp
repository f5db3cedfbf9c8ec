// Pictures of a circuit's surroundings: three tree lines (dark conifers,
// autumn broadleaves, sparse birches) and two ground bases (meadow, snow).
// A tree line is a band of trees on a transparent sky, which tiles along
// its width; its top and bottom rows stay clear so the band's edges never
// pick up the other edge's pixels.
#include <algorithm>
#include <cmath>
#include <functional>

#include "content/scenes/entorno.h"
#include "content/visuals/paint.h"
#include "content/visuals/visuals_internal.h"

namespace rc {
namespace {

constexpr int kLineWidth = 512, kLineHeight = 128;
constexpr int kClear = 3;  // rows kept clear at the top and the bottom

// One tree's drawing: a signed distance (pixels, negative inside) and its
// colour at a point, over a box of the picture; x wraps round the width.
struct Stroke {
  float x0, y0, x1, y1;
  std::function<float(float, float)> distance;
  std::function<Color(float, float)> colour;
};

void Paint(Picture& p, const Stroke& s) {
  const int top = std::max(kClear, static_cast<int>(std::floor(s.y0)));
  const int bottom = std::min(p.height - kClear, static_cast<int>(std::ceil(s.y1)));
  for (int y = top; y < bottom; ++y) {
    for (int xi = static_cast<int>(std::floor(s.x0)); xi < static_cast<int>(std::ceil(s.x1)); ++xi) {
      const float fx = static_cast<float>(xi) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      const float cover = std::clamp(0.5f - s.distance(fx, fy), 0.0f, 1.0f);
      if (cover <= 0.0f) continue;
      const int x = ((xi % p.width) + p.width) % p.width;
      const Color c = s.colour(fx, fy);
      const Color under = p.Get(x, y);
      const float a = cover, out = a + under.a * (1.0f - a);
      auto ch = [&](float t, float b) { return (t * a + b * under.a * (1.0f - a)) / out; };
      p.Set(x, y, Color{ch(c.r, under.r), ch(c.g, under.g), ch(c.b, under.b), out});
    }
  }
}

Color Shade(Color c, float k) { return Color{c.r * k, c.g * k, c.b * k, c.a}; }

// A repeatable random number in [0, 1) for tree i of a picture.
float Pick(int i, unsigned seed) { return paint::Noise(static_cast<float>(i) * 1.37f + 0.5f, 0.5f, 997, seed); }

Picture EmptyLine(Color tint) {
  Picture p(kLineWidth, kLineHeight, Color{tint.r, tint.g, tint.b, 0.0f});
  // Seen edge on round the ring: smaller copies would cost a software
  // rasteriser milliseconds a frame.
  p.mipmaps = false;
  return p;
}

// Spruces in two rows, the back one darker and lower: stacked tiers
// narrowing to a point, lit from the left.
Picture Coniferas() {
  const Color needles{0.09f, 0.22f, 0.13f, 1};
  Picture p = EmptyLine(needles);
  const float ground = kLineHeight - kClear;
  for (int row = 0; row < 2; ++row) {
    const int count = row == 0 ? 26 : 22;
    for (int i = 0; i < count; ++i) {
      const float cx = (static_cast<float>(i) + 0.8f * Pick(i, 3 + row)) * kLineWidth / static_cast<float>(count);
      const float h = (row == 0 ? 0.62f : 0.8f) * (kLineHeight - 2 * kClear) * (0.75f + 0.25f * Pick(i, 13 + row));
      const float w = h * (0.26f + 0.06f * Pick(i, 23 + row));
      const float base = ground - (row == 0 ? 10.0f : 0.0f);
      const float k = (row == 0 ? 0.7f : 1.0f) * (0.85f + 0.3f * Pick(i, 33 + row));
      const Color own = Shade(needles, k);
      // Three tiers, each a triangle from its skirt to the tip of the next.
      for (int tier = 0; tier < 3; ++tier) {
        const float bottom = base - h * (0.12f + 0.26f * static_cast<float>(tier));
        const float tip = base - h * (0.5f + 0.25f * static_cast<float>(tier));
        const float half = w * (1.0f - 0.25f * static_cast<float>(tier));
        const std::vector<Vec2> tri{{cx - half, bottom}, {cx, tip}, {cx + half, bottom}};
        Paint(p, Stroke{cx - half - 1, tip - 1, cx + half + 1, bottom + 1,
                        [tri](float x, float y) { return paint::ConvexPolygon(x, y, tri); },
                        [=](float x, float y) {
                          const float side = x < cx ? 1.15f : 0.8f;
                          const float grain = 0.85f + 0.3f * paint::Noise(x / 2.0f, y / 2.0f, 256, 5);
                          return Shade(own, side * grain);
                        }});
      }
      Paint(p, Stroke{cx - 2, base - h * 0.14f, cx + 2, base, [=](float x, float) { return std::abs(x - cx) - 1.2f; },
                      [](float, float) { return Color{0.2f, 0.14f, 0.1f, 1}; }});
    }
  }
  return p;
}

// Broad round crowns in the colours of autumn over dark trunks.
Picture Otono() {
  const Color leaves[] = {{0.78f, 0.4f, 0.1f, 1}, {0.62f, 0.2f, 0.09f, 1}, {0.84f, 0.66f, 0.18f, 1},
                          {0.34f, 0.42f, 0.14f, 1}, {0.7f, 0.3f, 0.08f, 1}};
  Picture p = EmptyLine(leaves[0]);
  const float ground = kLineHeight - kClear;
  for (int row = 0; row < 2; ++row) {
    const int count = row == 0 ? 14 : 12;
    for (int i = 0; i < count; ++i) {
      const float cx = (static_cast<float>(i) + 0.7f * Pick(i, 41 + row)) * kLineWidth / static_cast<float>(count);
      const float h = (row == 0 ? 0.6f : 0.78f) * (kLineHeight - 2 * kClear) * (0.8f + 0.2f * Pick(i, 43 + row));
      const float r = h * (0.3f + 0.06f * Pick(i, 45 + row));
      const float base = ground - (row == 0 ? 8.0f : 0.0f);
      const Color own = Shade(leaves[static_cast<int>(Pick(i, 47 + row) * 5.0f) % 5], row == 0 ? 0.72f : 1.0f);
      Paint(p, Stroke{cx - 3, base - h * 0.5f, cx + 3, base, [=](float x, float) { return std::abs(x - cx) - 2.0f; },
                      [](float, float) { return Color{0.22f, 0.15f, 0.1f, 1}; }});
      // A crown of five overlapping balls, lit from the upper left.
      for (int b = 0; b < 5; ++b) {
        const float bx = cx + r * 0.75f * std::cos(1.26f * static_cast<float>(b) + Pick(i, 49));
        const float by = base - h + r + r * 0.5f * std::sin(1.26f * static_cast<float>(b) + Pick(i, 51)) + r * 0.3f;
        const float br = r * (0.55f + 0.2f * Pick(i * 5 + b, 53));
        Paint(p, Stroke{bx - br - 1, by - br - 1, bx + br + 1, by + br + 1,
                        [=](float x, float y) { return paint::Circle(x, y, bx, by, br); },
                        [=](float x, float y) {
                          const float light = 1.15f - 0.45f * std::clamp((x - bx + y - by) / (2.0f * br) + 0.5f, 0.0f, 1.0f);
                          const float grain = 0.8f + 0.4f * paint::Noise(x / 2.5f, y / 2.5f, 205, 57);
                          return Shade(own, light * grain);
                        }});
      }
    }
  }
  return p;
}

// Birches: slender white trunks with black marks under thin, light green
// crowns that let the sky through.
Picture Abedules() {
  const Color leaves{0.5f, 0.66f, 0.26f, 1};
  Picture p = EmptyLine(leaves);
  const float ground = kLineHeight - kClear;
  for (int row = 0; row < 2; ++row) {
    const int count = row == 0 ? 12 : 16;
    for (int i = 0; i < count; ++i) {
      const float cx = (static_cast<float>(i) + 0.9f * Pick(i, 61 + row)) * kLineWidth / static_cast<float>(count);
      const float h = (row == 0 ? 0.62f : 0.85f) * (kLineHeight - 2 * kClear) * (0.75f + 0.25f * Pick(i, 63 + row));
      const float base = ground - (row == 0 ? 8.0f : 0.0f);
      const float k = row == 0 ? 0.75f : 1.0f;
      const float lean = (Pick(i, 65) - 0.5f) * 0.08f;
      // The crown first: the trunk shows through its gaps.
      const float ccy = base - h * 0.68f, crx = h * 0.21f, cry = h * 0.29f;
      Paint(p, Stroke{cx - crx - 1, ccy - cry - 1, cx + crx + 1, ccy + cry + 1,
                      [=](float x, float y) {
                        const float e = std::hypot((x - cx) / crx, (y - ccy) / cry) - 1.0f;
                        const float holes = paint::Noise(x / 3.0f, y / 3.0f, 171, 67 + static_cast<unsigned>(i));
                        return e * crx + (holes < 0.42f ? 3.0f : -1.0f);
                      },
                      [=](float x, float y) {
                        const float grain = 0.8f + 0.45f * paint::Noise(x / 1.5f, y / 1.5f, 341, 69);
                        return Shade(leaves, k * grain * (x < cx ? 1.1f : 0.9f));
                      }});
      Paint(p, Stroke{cx - 6, base - h, cx + 6, base,
                      [=](float x, float y) { return std::abs(x - cx - lean * (base - y)) - 1.1f; },
                      [=](float x, float y) {
                        const bool mark = paint::Noise(x, y / 3.0f, 512, 71) > 0.72f;
                        return mark ? Color{0.12f, 0.12f, 0.12f, 1} : Shade(Color{0.92f, 0.92f, 0.88f, 1}, k);
                      }});
    }
  }
  return p;
}

Picture Base(Color a, Color b, Color patches, Color specks, unsigned seed) {
  constexpr int kSize = 256;
  Picture p(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      Color c = paint::Mix(a, b, paint::Fractal(fx / 32.0f, fy / 32.0f, 8, seed));
      const float m = paint::Fractal(fx / 64.0f, fy / 64.0f, 4, seed + 5);
      if (m > 0.58f) c = paint::Mix(c, patches, std::min(1.0f, (m - 0.58f) * 5.0f));
      if (paint::Noise(fx / 2.0f, fy / 2.0f, 128, seed + 7) > 0.86f) c = paint::Mix(c, specks, 0.6f);
      p.Set(x, y, Shade(c, 0.9f + 0.2f * paint::Noise(fx / 1.5f, fy / 1.5f, 170, seed + 9)));
    }
  }
  return p;
}

}  // namespace

void RegisterBackdropPictures() {
  RegisterPicture(kTexturasArboleda[0], Coniferas);
  RegisterPicture(kTexturasArboleda[1], Otono);
  RegisterPicture(kTexturasArboleda[2], Abedules);
  // Fields and hedges; snow with rock and far dark woods.
  RegisterPicture(kTexturasBaseExtendida[0], [] {
    return Base({0.32f, 0.46f, 0.2f, 1}, {0.44f, 0.54f, 0.24f, 1}, {0.52f, 0.44f, 0.28f, 1}, {0.2f, 0.3f, 0.14f, 1}, 81);
  });
  RegisterPicture(kTexturasBaseExtendida[1], [] {
    return Base({0.86f, 0.89f, 0.95f, 1}, {0.97f, 0.98f, 1.0f, 1}, {0.58f, 0.6f, 0.64f, 1}, {0.2f, 0.28f, 0.26f, 1}, 91);
  });
}

}  // namespace rc
