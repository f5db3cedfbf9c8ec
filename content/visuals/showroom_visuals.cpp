#include "content/visuals/showroom_visuals.h"

#include <algorithm>
#include <cmath>

#include "content/visuals/visuals_internal.h"

namespace rc {
namespace {

// Tiles in two greys, fading darker toward the room's edge so the floor
// melts into the sky's dark horizon.
std::shared_ptr<const Mesh> FloorMesh() {
  auto m = std::make_shared<Mesh>();
  const int n = 24;
  const float lado = 2.0f, media = n * lado * 0.5f;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const float x0 = -media + i * lado, z0 = -media + j * lado;
      const float cx = x0 + lado * 0.5f, cz = z0 + lado * 0.5f;
      const float lejos = std::clamp(std::hypot(cx, cz) / media, 0.0f, 1.0f);
      const float g = ((i + j) % 2 == 0 ? 0.34f : 0.28f) * (1.0f - 0.7f * lejos);
      m->AddQuad(Vec3(x0, 0, z0), Vec3(x0, 0, z0 + lado), Vec3(x0 + lado, 0, z0 + lado), Vec3(x0 + lado, 0, z0),
                 Rgba(g, g, g * 1.05f));
    }
  }
  m->ComputeBounds();
  return m;
}

// A flat cylinder: top face, a bright rim and its side, from y = -alto to 0.
std::shared_ptr<const Mesh> TurntableMesh(float radio, float alto) {
  auto m = std::make_shared<Mesh>();
  const int lados = 48;
  const Vec4 cara = Rgba(0.55f, 0.56f, 0.6f), canto = Rgba(0.85f, 0.86f, 0.9f), lado = Rgba(0.18f, 0.18f, 0.2f);
  auto punto = [&](int i, float r, float y) {
    const float a = 6.2831853f * static_cast<float>(i) / lados;
    return Vec3(std::sin(a) * r, y, std::cos(a) * r);
  };
  for (int i = 0; i < lados; ++i) {
    // Top: a slightly darker centre with radial sectors that show the turn.
    const Vec4 sector = (i % 6 == 0) ? Rgba(0.48f, 0.49f, 0.53f) : cara;
    m->AddTriangle(Vec3(0, 0, 0), punto(i, radio * 0.94f, 0), punto(i + 1, radio * 0.94f, 0), sector);
    m->AddQuad(punto(i, radio * 0.94f, 0), punto(i, radio, 0), punto(i + 1, radio, 0), punto(i + 1, radio * 0.94f, 0),
               canto);
    m->AddQuad(punto(i + 1, radio, 0), punto(i, radio, 0), punto(i, radio, -alto), punto(i + 1, radio, -alto), lado);
  }
  m->ComputeBounds();
  return m;
}

}  // namespace

void DressShowroom(Object& suelo, Object& plataforma, float radio, float alto) {
  AddModel(suelo, FloorMesh());
  AddModel(plataforma, TurntableMesh(radio, alto));
}

}  // namespace rc
