/*
 * Turns signed distances into smooth-edged pixels and builds repeating noise. Fill samples a
 * distance function at each pixel centre, so the shape functions matter most near zero, where the
 * edge lies. Fractal layers Noise, which blends hashed values at whole-number grid points. Nothing
 * here keeps state, so equal arguments give equal results.
 */
#include "content/visuals/paint.h"

#include <algorithm>
#include <cmath>

namespace rc::paint {

void Fill(Picture& p, const std::function<float(float, float)>& distance, Color c) {
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      // Distance -0.5 or less covers the pixel fully, 0 covers half and 0.5 or more nothing.
      const float cover = std::clamp(0.5f - distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f, 1.0f);
      if (cover <= 0.0f) continue;
      const Color under = p.Get(x, y);
      const float a = c.a * cover;
      const float out_a = a + under.a * (1.0f - a);
      // Colours are stored without alpha multiplied in, so each is weighted by its alpha and the
      // sum divided by the result's. Over a fully transparent pixel this gives back the top colour
      // unchanged.
      auto ch = [&](float top, float bottom) {
        return out_a > 0.0f ? (top * a + bottom * under.a * (1.0f - a)) / out_a : 0.0f;
      };
      p.Set(x, y, Color{ch(c.r, under.r), ch(c.g, under.g), ch(c.b, under.b), out_a});
    }
  }
}

float RoundedBox(float x, float y, float cx, float cy, float half_w, float half_h, float radius) {
  // Measured from a core box shrunk by radius on each side; taking radius off at the end rounds
  // the corners.
  const float qx = std::abs(x - cx) - half_w + radius;
  const float qy = std::abs(y - cy) - half_h + radius;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

float ConvexPolygon(float x, float y, const std::vector<Vec2>& pts) {
  // The largest signed distance to the edges' lines: exact inside, a close
  // enough bound outside for one-pixel smoothing.
  float area = 0.0f;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
    area += a.x * b.y - b.x * a.y;
  }
  // The sign of the area tells the winding, and turn flips the normals so that they point outward
  // for either order.
  const float turn = area > 0.0f ? 1.0f : -1.0f;
  float d = -1e9f;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
    // Neighbouring points must differ, since a zero-length edge cannot be normalised.
    const Vec2 e = glm::normalize(b - a);
    const Vec2 n(e.y * turn, -e.x * turn);  // outward
    d = std::max(d, glm::dot(Vec2(x, y) - a, n));
  }
  return d;
}

namespace {
float Hash(int x, int y, unsigned seed) {
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFFu) / 16777215.0f;
}
}  // namespace

float Noise(float x, float y, int period, unsigned seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  auto at = [&](int i, int j) {
    // In C++ the remainder of a negative number is not positive, hence the second step: with
    // period 16, -1 becomes 15.
    const int px = ((i % period) + period) % period, py = ((j % period) + period) % period;
    return Hash(px, py, seed);
  };
  const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
  const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return a + (b - a) * sy;
}

float Fractal(float x, float y, int period, unsigned seed) {
  float sum = 0.0f, weight = 0.5f, total = 0.0f;
  for (int o = 0; o < 4; ++o) {
    sum += Noise(x, y, period, seed + static_cast<unsigned>(o)) * weight;
    total += weight;
    x *= 2.0f;
    y *= 2.0f;
    // Doubling the period along with the coordinates makes each octave repeat over the same
    // distance as the first.
    period *= 2;
    weight *= 0.5f;
  }
  return sum / total;
}

Color Mix(Color a, Color b, float t) {
  return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace rc::paint
