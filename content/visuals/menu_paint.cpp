/*
 * Paints menu artwork into a Picture from two kinds of coverage: shapes, which are functions
 * giving a signed distance in pixels (negative inside), and text masks holding 0..1 per pixel.
 * Shapes are built and combined as closures and do no work until FillWith evaluates them at pixel
 * centres. Text goes through TextMask, optionally Grow, then FillMask. Both routes end in Blend,
 * the one place here that writes a pixel, so later calls land on top of earlier ones. The
 * functions share no state beyond the picture they are handed.
 */
#include "content/visuals/menu_paint.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/font.h"

namespace rc::menu_paint {

namespace {
constexpr const char* kBoldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The error_code overload makes a failed lookup read as "not there" instead of throwing. A missing
// or unloadable bold file falls back to the default face, and the result can still be null, which
// TextMask checks.
std::unique_ptr<FontAtlas> Font(int pixel_size, bool bold) {
  std::error_code ec;
  if (bold && std::filesystem::exists(kBoldFontFile, ec)) {
    if (auto f = FontAtlas::Make(pixel_size, kBoldFontFile)) return f;
  }
  return FontAtlas::Make(pixel_size);
}
}  // namespace

// Source-over with colours not premultiplied by alpha, hence the division by the resulting alpha.
// Half-covered opaque white over opaque black gives a = 0.5, out = 1 and grey 0.5; over a clear
// pixel the colour stays white and only alpha drops to 0.5. The out > 0 test avoids dividing by
// zero when both are clear.
void Blend(Picture& p, int x, int y, Color c, float cover) {
  if (x < 0 || y < 0 || x >= p.width || y >= p.height) return;
  const Color under = p.Get(x, y);
  const float a = c.a * cover;
  const float out = a + under.a * (1.0f - a);
  auto ch = [&](float top, float bottom) { return out > 0.0f ? (top * a + bottom * under.a * (1.0f - a)) / out : 0.0f; };
  p.Set(x, y, Color{ch(c.r, under.r), ch(c.g, under.g), ch(c.b, under.b), out});
}

Picture Blank(int w, int h) {
  Picture p(w, h);
  p.repeat = false;
  return p;
}

// Captures are by value here and in the makers below, so a shape may outlive the arguments it was
// built from.
Shape Box(float cx, float cy, float hw, float hh, float r) {
  return [=](float x, float y) { return paint::RoundedBox(x, y, cx, cy, hw, hh, r); };
}
Shape Disc(float cx, float cy, float r) {
  return [=](float x, float y) { return paint::Circle(x, y, cx, cy, r); };
}
Shape Polygon(std::vector<Vec2> points) {
  return [pts = std::move(points)](float x, float y) { return paint::ConvexPolygon(x, y, pts); };
}
Shape Outline(std::vector<Vec2> points) {
  return [pts = std::move(points)](float x, float y) {
    const Vec2 p(x, y);
    float best = 1e9f;
    bool inside = false;
    // j starts at the last point, so the closing edge is included. With no points the loop never
    // runs and the distance stays 1e9, which covers nothing.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Vec2 a = pts[j], b = pts[i], ab = b - a;
      // The floor on the squared length keeps two equal neighbouring points from dividing by zero.
      const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
      best = std::min(best, glm::length(p - (a + ab * t)));
      // Even-odd test: each edge crossed by a ray running towards +x flips `inside`. The one-sided
      // comparison counts a shared corner once and skips level edges, so b.y - a.y is never zero
      // in the division.
      if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
    }
    return inside ? -best : best;
  };
}

// Ten corners 36 degrees apart, alternating outer and inner radius. Rows grow downwards, so -90
// degrees puts the first at (cx, cy - ro), the top. The notches make it concave, which is why it
// uses Outline and not Polygon.
Shape Star(float cx, float cy, float ro, float ri) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    const float a = (-90.0f + 36.0f * static_cast<float>(i)) * kDegToRad;
    const float r = i % 2 == 0 ? ro : ri;
    pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return Outline(std::move(pts));
}

Shape Line(Vec2 a, Vec2 b, float half) {
  return [=](float x, float y) {
    const Vec2 p(x, y), ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A zero-length stroke takes t = 0 and becomes a disc around a.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t)) - half;
  };
}
Shape Rim(Shape s, float half) {
  return [s = std::move(s), half](float x, float y) { return std::abs(s(x, y)) - half; };
}
Shape Union(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
// Negating `away` swaps its inside and outside, so the larger distance is negative only inside `a`
// and outside `away`.
Shape Cut(Shape a, Shape away) {
  return [a = std::move(a), away = std::move(away)](float x, float y) { return std::max(a(x, y), -away(x, y)); };
}
Shape Intersect(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

void FillWith(Picture& p, const Shape& s, const Shader& colour, float x0, float y0, float x1, float y1) {
  int ix0 = 0, iy0 = 0, ix1 = p.width, iy1 = p.height;
  if (x1 > x0 && y1 > y0) {
    // One extra pixel on each side leaves room for the smoothed edge, and the limits are clipped
    // to the picture.
    ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    ix1 = std::min(p.width, static_cast<int>(std::ceil(x1)) + 1);
    iy1 = std::min(p.height, static_cast<int>(std::ceil(y1)) + 1);
  }
  for (int y = iy0; y < iy1; ++y) {
    for (int x = ix0; x < ix1; ++x) {
      const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      // The edge fades over one pixel: distance -0.5 or less is full cover, 0 is half, 0.5 or more
      // is none.
      const float cover = std::clamp(0.5f - s(fx, fy), 0.0f, 1.0f);
      if (cover <= 0.0f) continue;
      Blend(p, x, y, colour(fx, fy), cover);
    }
  }
}

void FillIn(Picture& p, const Shape& s, Color c, float x0, float y0, float x1, float y1) {
  FillWith(p, s, [c](float, float) { return c; }, x0, y0, x1, y1);
}

void Gradient(Picture& p, const Shape& s, float y0, float y1, Color top, Color bottom) {
  FillWith(p, s, [=](float, float y) { return paint::Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); });
}

Color Scale(Color c, float k) { return Color{c.r * k, c.g * k, c.b * k, c.a}; }
Color WithAlpha(Color c, float a) { return Color{c.r, c.g, c.b, a}; }

void Tick(Picture& p, float cx, float cy, float size, Color c) {
  const Vec2 a(cx - 0.4f * size, cy + 0.0f * size), b(cx - 0.12f * size, cy + 0.28f * size),
      e(cx + 0.42f * size, cy - 0.3f * size);
  const float half = 0.1f * size;
  // One union rather than two fills, so a translucent colour is not blended twice where the
  // strokes meet.
  FillIn(p, Union(Line(a, b, half), Line(b, e, half)), c, cx - size, cy - size, cx + size, cy + size);
}

// Reading outside gives 0, which lets Grow probe past the borders.
float Mask::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
  return cover[static_cast<std::size_t>(y * width + x)];
}

// Lays the text out, measures its ink, then copies each glyph from the font atlas at one texel per
// pixel. The mask keeps its full size but stays empty when there is no font or nothing to draw.
Mask TextMask(int w, int h, const std::string& text, int pixel_size, float cx, float cy, float slant, bool bold) {
  Mask m;
  m.width = w;
  m.height = h;
  m.cover.assign(static_cast<std::size_t>(w * h), 0.0f);
  const auto font = Font(pixel_size, bold);
  if (!font) return m;
  const TextBlock block = font->Layout(text);
  if (block.quads.empty()) return m;
  // Centre the ink itself, not the line box with its room for descenders.
  float top = 1e9f, bottom = -1e9f, left = 1e9f, right = -1e9f;
  for (const GlyphQuad& g : block.quads) {
    // Glyph y runs upwards and picture rows downwards, so the sign flips and y1 becomes the top.
    top = std::min(top, -g.y1);
    bottom = std::max(bottom, -g.y0);
    left = std::min(left, g.x0);
    right = std::max(right, g.x1);
  }
  const float ox = cx - 0.5f * (left + right), oy = cy - 0.5f * (top + bottom);
  const int n = font->atlas_size();
  for (const GlyphQuad& g : block.quads) {
    const int gw = static_cast<int>(std::lround((g.u1 - g.u0) * static_cast<float>(n)));
    const int gh = static_cast<int>(std::lround((g.v1 - g.v0) * static_cast<float>(n)));
    const int u = static_cast<int>(std::lround(g.u0 * static_cast<float>(n)));
    const int v = static_cast<int>(std::lround(g.v0 * static_cast<float>(n)));
    const float gx = ox + g.x0, gy = oy - g.y1;
    for (int j = 0; j < gh; ++j) {
      const float row = gy + static_cast<float>(j);
      // Leaning: rows above the centre move right.
      const float shift = slant * (cy - row);
      const int base = static_cast<int>(std::floor(gx + shift));
      const float frac = gx + shift - static_cast<float>(base);
      const int y = static_cast<int>(std::lround(row));
      if (y < 0 || y >= h) continue;
      // Starts at -1 because a shifted row touches one column more than the glyph has. With gx +
      // shift = 10.25, base is 10 and frac 0.25, so texel 0 puts 0.75 of itself in column 10 and
      // 0.25 in column 11.
      for (int i = -1; i < gw; ++i) {
        auto src = [&](int k) {
          return k < 0 || k >= gw ? 0.0f
                                  : static_cast<float>(font->coverage()[static_cast<std::size_t>((v + j) * n + u + k)]) / 255.0f;
        };
        // Spread over two pixels by the fraction, so leaning stays smooth.
        const float c = src(i + 1) * (1.0f - frac) + src(i) * frac;
        const int x = base + i + 1;
        if (c <= 0.0f || x < 0 || x >= w) continue;
        float& dst = m.cover[static_cast<std::size_t>(y * w + x)];
        // Touching glyphs add up, capped at full cover.
        dst = std::min(1.0f, dst + c);
      }
    }
  }
  return m;
}

Mask Grow(const Mask& m, float radius) {
  Mask out = m;
  const int r = static_cast<int>(std::ceil(radius));
  // The square neighbourhood's maximum first (two passes), so the round
  // brush is only tried where some ink is near.
  std::vector<float> columns(m.cover.size(), 0.0f), near(m.cover.size(), 0.0f);
  for (int y = 0; y < m.height; ++y) {
    for (int x = 0; x < m.width; ++x) {
      float v = 0.0f;
      for (int dy = -r; dy <= r; ++dy) v = std::max(v, m.At(x, y + dy));
      columns[static_cast<std::size_t>(y * m.width + x)] = v;
    }
  }
  for (int y = 0; y < m.height; ++y) {
    for (int x = 0; x < m.width; ++x) {
      float v = 0.0f;
      for (int dx = std::max(0, x - r); dx <= std::min(m.width - 1, x + r); ++dx) {
        v = std::max(v, columns[static_cast<std::size_t>(y * m.width + dx)]);
      }
      near[static_cast<std::size_t>(y * m.width + x)] = v;
    }
  }
  for (int y = 0; y < m.height; ++y) {
    for (int x = 0; x < m.width; ++x) {
      // No ink anywhere in the square means none under the brush, which lies within it.
      if (near[static_cast<std::size_t>(y * m.width + x)] <= 0.0f) {
        out.cover[static_cast<std::size_t>(y * m.width + x)] = 0.0f;
        continue;
      }
      float best = 0.0f;
      // Cover cannot pass 1, so the search stops after a row that reaches it.
      for (int dy = -r; dy <= r && best < 1.0f; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
          const float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
          // The brush has a soft rim: for radius 2, a pixel 1 away counts fully, 2 away by half
          // and 2.5 away not at all.
          const float reach = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
          if (reach <= 0.0f) continue;
          best = std::max(best, m.At(x + dx, y + dy) * reach);
        }
      }
      out.cover[static_cast<std::size_t>(y * m.width + x)] = best;
    }
  }
  return out;
}

void FillMask(Picture& p, const Mask& m, const Shader& colour) {
  for (int y = 0; y < std::min(p.height, m.height); ++y) {
    for (int x = 0; x < std::min(p.width, m.width); ++x) {
      const float c = m.At(x, y);
      if (c <= 0.0f) continue;
      Blend(p, x, y, colour(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), c);
    }
  }
}

// The mask takes the picture's size, so cx and cy are picture pixels.
void Write(Picture& p, const std::string& text, int pixel_size, float cx, float cy, Color c, bool bold) {
  FillMask(p, TextMask(p.width, p.height, text, pixel_size, cx, cy, 0.0f, bold), [c](float, float) { return c; });
}

}  // namespace rc::menu_paint
