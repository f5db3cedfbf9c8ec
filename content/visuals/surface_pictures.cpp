// Pictures of the ground: the track surfaces, the run-off and fields, the
// walls and the start line. A track picture spans the track's width across
// (u) and as many metres along it (v), and repeats along the lap.
#include <cmath>

#include "content/visuals/paint.h"
#include "content/visuals/visuals.h"
#include "content/visuals/visuals_internal.h"

namespace rc {
namespace {

constexpr int kSize = 256;

Color Shade(Color c, float k) { return Color{c.r * k, c.g * k, c.b * k, 1.0f}; }

// Darker where the wheels run, at about a third from each edge.
float Ruts(float u) {
  const float a = std::exp(-std::pow((u - 0.32f) / 0.07f, 2.0f));
  const float b = std::exp(-std::pow((u - 0.68f) / 0.07f, 2.0f));
  return a + b;
}

Picture Surface(Color base, Color grain, Color worn, unsigned seed, float rut_depth, bool edge_lines) {
  Picture p(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kSize;
      const float n = paint::Fractal(static_cast<float>(x) / 16.0f, static_cast<float>(y) / 16.0f, 16, seed);
      const float fine = paint::Noise(static_cast<float>(x) / 2.0f, static_cast<float>(y) / 2.0f, 128, seed + 9);
      Color c = paint::Mix(base, grain, n);
      c = paint::Mix(c, worn, std::clamp(Ruts(u) * rut_depth * (0.6f + 0.4f * n), 0.0f, 1.0f));
      c = Shade(c, 0.9f + 0.2f * fine);
      // The edges fade toward the run-off.
      const float edge = std::min(u, 1.0f - u);
      if (edge < 0.05f) c = Shade(c, 0.8f + 4.0f * edge);
      if (edge_lines && edge > 0.02f && edge < 0.035f) c = Color{0.92f, 0.92f, 0.9f, 1.0f};
      p.Set(x, y, c);
    }
  }
  return p;
}

Picture Field(Color a, Color b, Color patches, unsigned seed) {
  Picture p(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float n = paint::Fractal(static_cast<float>(x) / 32.0f, static_cast<float>(y) / 32.0f, 8, seed);
      const float blades = paint::Noise(static_cast<float>(x) / 1.5f, static_cast<float>(y) / 1.5f, 170, seed + 3);
      Color c = paint::Mix(a, b, n);
      const float m = paint::Fractal(static_cast<float>(x) / 64.0f, static_cast<float>(y) / 64.0f, 4, seed + 5);
      if (m > 0.62f) c = paint::Mix(c, patches, std::min(1.0f, (m - 0.62f) * 6.0f));
      p.Set(x, y, Shade(c, 0.88f + 0.24f * blades));
    }
  }
  return p;
}

// Red and white panels along the wall, a dark foot and a light top rail.
Picture Wall() {
  Picture p(128, 64);
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const bool red = (x / 64) % 2 == 0;
      Color c = red ? Color{0.78f, 0.1f, 0.08f, 1} : Color{0.93f, 0.93f, 0.9f, 1};
      if (y > 56) c = Color{0.2f, 0.2f, 0.22f, 1};  // rows from the top: the foot is at the bottom
      if (y < 5) c = Color{0.75f, 0.75f, 0.78f, 1};
      const float n = paint::Noise(static_cast<float>(x) / 3.0f, static_cast<float>(y) / 3.0f, 43, 77);
      p.Set(x, y, Shade(c, 0.9f + 0.15f * n));
    }
  }
  return p;
}

Picture Checker() {
  Picture p(128, 16);
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const bool white = ((x / 8) + (y / 8)) % 2 == 0;
      p.Set(x, y, white ? Color{0.95f, 0.95f, 0.95f, 1} : Color{0.05f, 0.05f, 0.05f, 1});
    }
  }
  p.repeat = false;
  return p;
}

}  // namespace

std::string SurfacePicture(const std::string& tag) { return "Superficie/" + tag; }

void RegisterSurfacePictures() {
  RegisterPicture(SurfacePicture("Tierra"), [] {
    return Surface({0.55f, 0.4f, 0.26f, 1}, {0.66f, 0.5f, 0.33f, 1}, {0.4f, 0.28f, 0.18f, 1}, 11, 0.7f, false);
  });
  RegisterPicture(SurfacePicture("Asfalto"), [] {
    return Surface({0.27f, 0.27f, 0.29f, 1}, {0.35f, 0.35f, 0.37f, 1}, {0.2f, 0.2f, 0.21f, 1}, 21, 0.5f, true);
  });
  RegisterPicture(SurfacePicture("Nieve"), [] {
    return Surface({0.88f, 0.9f, 0.95f, 1}, {0.97f, 0.98f, 1.0f, 1}, {0.66f, 0.7f, 0.78f, 1}, 31, 0.8f, false);
  });
  RegisterPicture(SurfacePicture("BaseTierra"), [] {
    return Field({0.3f, 0.45f, 0.18f, 1}, {0.42f, 0.55f, 0.22f, 1}, {0.5f, 0.42f, 0.26f, 1}, 41);
  });
  RegisterPicture(SurfacePicture("BaseNieve"), [] {
    return Field({0.86f, 0.89f, 0.95f, 1}, {0.96f, 0.97f, 1.0f, 1}, {0.75f, 0.8f, 0.88f, 1}, 51);
  });
  RegisterPicture(kPictureWall, Wall);
  RegisterPicture(kPictureStartLine, Checker);
}

}  // namespace rc
