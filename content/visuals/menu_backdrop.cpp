// The menus' backdrop: a rally-cross track at dusk, the dirt bending away
// toward the low sun past fences, tyre stacks, floodlights and a far
// grandstand.
#include <algorithm>
#include <cmath>

#include "content/visuals/menu_paint.h"
#include "content/visuals/menu_picture_makers.h"

namespace rc {
namespace {

using namespace menu_paint;

constexpr int kFondoW = 1280, kFondoH = 720;
constexpr float kHorizonte = 0.56f * kFondoH;

// The track's centre and half-width on the screen at a row below the
// horizon: it sweeps in from the lower left and bends away to the right.
struct Tramo {
  float centro, medio;
};
Tramo TrackAt(float y) {
  const float s = std::clamp((y - kHorizonte) / (kFondoH - kHorizonte), 0.0f, 1.0f);  // 0 far, 1 near
  return Tramo{kFondoW * (0.64f - 0.3f * std::pow(s, 1.3f) + 0.12f * std::sin(3.1416f * s)), 5.0f + 640.0f * s * s + 60.0f * s};
}

// Hills against the sky: heights in rows above the horizon.
float Ridge(float x, float scale, float height, unsigned seed) {
  return height * (0.35f + 0.65f * paint::Fractal(x / scale, 0.5f, 64, seed));
}

Color Sky(float y) {
  const Color top{0.05f, 0.07f, 0.16f, 1}, mid{0.27f, 0.17f, 0.33f, 1}, low{0.93f, 0.47f, 0.2f, 1},
      glow{1.0f, 0.74f, 0.38f, 1};
  const float t = y / kHorizonte;
  if (t < 0.55f) return paint::Mix(top, mid, t / 0.55f);
  if (t < 0.9f) return paint::Mix(mid, low, (t - 0.55f) / 0.35f);
  return paint::Mix(low, glow, std::min(1.0f, (t - 0.9f) / 0.1f));
}

}  // namespace

Picture MenuBackdrop() {
  Picture p(kFondoW, kFondoH);
  p.repeat = false;
  const float sun_x = 0.74f * kFondoW, sun_y = kHorizonte - 34.0f;
  const Color far_hill{0.24f, 0.15f, 0.26f, 1}, near_hill{0.11f, 0.08f, 0.14f, 1};
  const Color ground{0.1f, 0.09f, 0.09f, 1}, grass{0.15f, 0.16f, 0.1f, 1};
  const Color dirt{0.5f, 0.33f, 0.2f, 1}, dirt_lit{0.78f, 0.5f, 0.28f, 1};
  // The hills' outlines, once per column.
  std::vector<float> far_ridge(kFondoW), near_ridge(kFondoW);
  for (int xi = 0; xi < kFondoW; ++xi) {
    const float x = static_cast<float>(xi) + 0.5f;
    far_ridge[static_cast<std::size_t>(xi)] = kHorizonte - Ridge(x, 260.0f, 70.0f, 5);
    near_ridge[static_cast<std::size_t>(xi)] = kHorizonte + 4.0f - Ridge(x + 900.0f, 170.0f, 38.0f, 9);
  }
  for (int yi = 0; yi < kFondoH; ++yi) {
    const float y = static_cast<float>(yi) + 0.5f;
    const Tramo t = TrackAt(y);
    for (int xi = 0; xi < kFondoW; ++xi) {
      const float x = static_cast<float>(xi) + 0.5f;
      Color c = Sky(std::min(y, kHorizonte));
      // The low sun and its glow.
      const float sd = std::hypot(x - sun_x, (y - sun_y) * 1.2f);
      c = paint::Mix(c, Color{1.0f, 0.82f, 0.5f, 1}, 0.55f * std::exp(-sd / 140.0f));
      c = paint::Mix(c, Color{1.0f, 0.93f, 0.75f, 1}, std::clamp(38.0f - sd, 0.0f, 1.0f));
      // Two ranges of hills, the far one hazy.
      const float far = far_ridge[static_cast<std::size_t>(xi)];
      c = paint::Mix(c, paint::Mix(far_hill, Sky(far), 0.35f), std::clamp(y - far, 0.0f, 1.0f));
      const float near = near_ridge[static_cast<std::size_t>(xi)];
      c = paint::Mix(c, near_hill, std::clamp(y - near, 0.0f, 1.0f));
      if (y > kHorizonte) {
        const float s = (y - kHorizonte) / (kFondoH - kHorizonte);
        const float n = paint::Fractal(x / (20.0f + 60.0f * s), y / (6.0f + 30.0f * s), 64, 17);
        Color g = paint::Mix(ground, grass, n);
        // Patches of gravel run-off, lighter.
        const float patch = paint::Fractal(x / (60.0f + 200.0f * s), y / (10.0f + 50.0f * s), 32, 29);
        g = paint::Mix(g, Color{0.24f, 0.18f, 0.15f, 1}, std::clamp((patch - 0.55f) * 4.0f, 0.0f, 0.8f));
        // The ground catches the sky's light far away.
        g = paint::Mix(g, Color{0.35f, 0.2f, 0.2f, 1}, 0.5f * (1.0f - s) * (1.0f - s));
        c = paint::Mix(c, g, std::clamp(y - near, 0.0f, 1.0f));
        // The dirt track, lit from the sun's side, with darker wheel lines.
        const float across = (x - t.centro) / t.medio;  // -1..1 on the track
        const float edge = (1.0f - std::abs(across)) * t.medio;
        if (edge > -1.0f) {
          const float grain = paint::Fractal(x / (4.0f + 14.0f * s), y / (2.0f + 8.0f * s), 256, 23);
          Color d = paint::Mix(dirt, dirt_lit, std::clamp(0.5f + 0.45f * across, 0.0f, 1.0f) * (1.0f - 0.5f * s));
          d = Scale(d, 0.8f + 0.35f * grain);
          const float ruts = std::exp(-std::pow((std::abs(across) - 0.35f) / 0.08f, 2.0f));
          d = Scale(d, 1.0f - 0.25f * ruts);
          d = Scale(d, 0.55f + 0.45f * (1.0f - s));  // darker toward the viewer, the light is far
          c = paint::Mix(c, d, std::clamp(edge + 0.5f, 0.0f, 1.0f));
        }
      }
      // A soft vignette, and the fine grain over all.
      const float vx = (x / kFondoW - 0.5f) * 2.0f, vy = (y / kFondoH - 0.5f) * 2.0f;
      c = Scale(c, 1.0f - 0.35f * std::clamp(0.5f * (vx * vx + vy * vy) - 0.1f, 0.0f, 1.0f));
      c = Scale(c, 0.97f + 0.06f * paint::Noise(x * 0.7f, y * 0.7f, 997, 3));
      c.a = 1.0f;
      p.Set(xi, yi, c);
    }
  }
  // Fences along the outside of the bend, posts spaced evenly in depth:
  // dark against the light.
  const Color fence{0.04f, 0.03f, 0.05f, 1};
  std::vector<Vec2> tops, bases;
  for (int k = 0; k < 40; ++k) {
    const float s = 1.0f / (1.0f + 0.3f * static_cast<float>(k));  // near to far
    const float y = kHorizonte + s * (kFondoH - kHorizonte) * 0.97f;
    const Tramo t = TrackAt(y);
    const float x = t.centro + t.medio * 1.15f + 8.0f * s;
    const float h = 3.0f + 150.0f * s;
    tops.emplace_back(x, y - h);
    bases.emplace_back(x, y);
    const float half = std::max(0.8f, 5.0f * s);
    FillIn(p, Box(x, y - 0.5f * h, half, 0.5f * h, std::min(half, 2.0f)), fence, x - half - 2, y - h - 2, x + half + 2, y + 2);
  }
  for (std::size_t k = 0; k + 1 < tops.size(); ++k) {
    for (float f : {0.0f, 0.45f, 0.9f}) {
      const Vec2 a = glm::mix(tops[k], bases[k], f), b = glm::mix(tops[k + 1], bases[k + 1], f);
      const float half = std::max(0.6f, 3.0f * (bases[k].y - kHorizonte) / (kFondoH - kHorizonte));
      FillIn(p, Line(a, b, half), fence, std::min(a.x, b.x) - 4, std::min(a.y, b.y) - 4, std::max(a.x, b.x) + 4,
             std::max(a.y, b.y) + 4);
    }
  }
  // Clumps of trees on the near hills, dark against the glow.
  for (int k = 0; k < 26; ++k) {
    const float pick = paint::Noise(static_cast<float>(k) * 3.7f + 0.5f, 0.5f, 997, 61);
    if (pick < 0.35f) continue;
    const float x = (static_cast<float>(k) + pick) * kFondoW / 26.0f;
    const float base = kHorizonte + 6.0f;
    const float h = 16.0f + 30.0f * pick, r = 0.32f * h;
    const Color tree{0.07f, 0.05f, 0.09f, 1};
    FillIn(p, Polygon({{x - r, base}, {x, base - h}, {x + r, base}}), tree, x - r - 2, base - h - 2, x + r + 2, base + 2);
    FillIn(p, Polygon({{x + 0.9f * r - r * 0.8f, base}, {x + 0.9f * r, base - 0.75f * h}, {x + 0.9f * r + r * 0.8f, base}}), tree,
           x - 2, base - h, x + 2 * r + 2, base + 2);
  }
  // A grandstand far off on the left, its crowd specks caught by the light.
  {
    const float x0 = 0.29f * kFondoW, x1 = 0.47f * kFondoW, base = kHorizonte + 10.0f, top = kHorizonte - 34.0f;
    FillIn(p, Polygon({{x0, base}, {x0 + 14, top}, {x1 - 14, top}, {x1, base}}), fence, x0, top, x1, base);
    FillIn(p, Polygon({{x0 + 4, top + 2}, {x0 + 10, top - 12}, {x1 - 10, top - 12}, {x1 - 4, top + 2}}), fence, x0, top - 14,
           x1, top + 4);
    for (int row = 0; row < 4; ++row) {
      for (int i = 0; i < 60; ++i) {
        const float pick = paint::Noise(static_cast<float>(i) * 1.9f + 0.5f, static_cast<float>(row) * 5.3f + 0.5f, 997, 71);
        if (pick < 0.45f) continue;
        const float y = top + 8.0f + 8.0f * static_cast<float>(row);
        const float inset = 14.0f * (1.0f - (y - top) / (base - top));
        const float x = x0 + inset + 6.0f + (x1 - x0 - 2 * inset - 12.0f) * (static_cast<float>(i) + 0.5f) / 60.0f;
        const Color speck = paint::Mix(Color{0.55f, 0.3f, 0.25f, 1}, Color{0.95f, 0.7f, 0.45f, 1}, pick);
        FillIn(p, Disc(x, y, 1.3f), speck, x - 3, y - 3, x + 3, y + 3);
      }
    }
  }
  // Tyre stacks on the inside of the bend.
  for (int k = 0; k < 14; ++k) {
    const float s = 1.0f / (1.0f + 0.45f * static_cast<float>(k));
    const float y = kHorizonte + s * (kFondoH - kHorizonte) * 0.9f;
    const Tramo t = TrackAt(y);
    const float x = t.centro - t.medio * 1.12f;
    const float r = 2.0f + 20.0f * s;
    for (int i = 0; i < 3; ++i) {
      const float cy = y - r * (0.6f + 1.1f * static_cast<float>(i));
      FillIn(p, Box(x, cy, 1.4f * r, 0.55f * r, 0.5f * r), Color{0.05f, 0.05f, 0.06f, 1}, x - 2 * r, cy - r, x + 2 * r, cy + r);
    }
  }
  // Floodlight masts against the sky, their lamps lit.
  for (float mx : {0.18f * kFondoW, 0.9f * kFondoW}) {
    const float base = kHorizonte + 12.0f, top = kHorizonte - 250.0f;
    FillIn(p, Polygon({{mx - 6, base}, {mx - 2.5f, top}, {mx + 2.5f, top}, {mx + 6, base}}), fence, mx - 8, top, mx + 8, base);
    FillIn(p, Box(mx, top - 8, 34, 12, 3), fence, mx - 40, top - 24, mx + 40, top + 8);
    FillWith(p, Disc(mx, top - 8, 120), [=](float x, float y) {
      const float d = std::hypot(x - mx, y - (top - 8));
      return Color{1.0f, 0.9f, 0.7f, 0.35f * std::exp(-d / 40.0f)};
    }, mx - 120, top - 128, mx + 120, top + 112);
    for (int i = 0; i < 4; ++i) {
      const float lx = mx - 24 + 16.0f * static_cast<float>(i);
      FillIn(p, Disc(lx, top - 8, 5), Color{1.0f, 0.96f, 0.85f, 1}, lx - 7, top - 15, lx + 7, top - 1);
    }
  }
  return p;
}

}  // namespace rc
