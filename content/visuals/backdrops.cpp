// Around a circuit: mountains on the horizon, a tree line round the site
// and the extended ground base, rolling up from behind the trees to the
// mountains' feet. The models go on the holders the scene built
// (content/scenes/entorno.h), about their own origin: the scene's
// ConfiguracionEntorno moves the holders to the site's centre and picks the
// pictures of the two shared materials.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "content/scenes/entorno.h"
#include "content/visuals/paint.h"
#include "content/visuals/visuals.h"
#include "content/visuals/visuals_internal.h"
#include "platform/runtime.h"

namespace rc {
namespace {

constexpr float kTurn = 6.2831853f;

Vec3 Round(float angle, float radius, float height = 0.0f) {
  return Vec3(std::sin(angle) * radius, height, std::cos(angle) * radius);
}

int SectorOf(float angle) {
  return std::clamp(static_cast<int>(angle / kTurn * kSectoresFondo), 0, kSectoresFondo - 1);
}

void Mountains(Object& holder, float radius) {
  auto mountains = std::make_shared<Mesh>();
  const int peaks = 26;
  for (int i = 0; i < peaks; ++i) {
    const float a0 = kTurn * static_cast<float>(i) / peaks, a1 = kTurn * static_cast<float>(i + 1) / peaks;
    const float am = (a0 + a1) * 0.5f;
    const float h = 70.0f + 110.0f * paint::Noise(static_cast<float>(i) * 0.7f, 0.0f, 1000, 3);
    const Vec3 p0 = Round(a0, radius), p1 = Round(a1, radius);
    const Vec3 top = Round(am, radius + 120.0f, h);
    const Vec3 shoulder0 = glm::mix(p0, top, 0.6f) + Vec3(0, -h * 0.05f, 0);
    const Vec3 shoulder1 = glm::mix(p1, top, 0.6f) + Vec3(0, -h * 0.05f, 0);
    const Vec4 rock = Rgba(0.36f, 0.4f, 0.46f), snow = Rgba(0.92f, 0.94f, 0.98f);
    // Facing the centre: clockwise seen from inside.
    mountains->AddTriangle(p1, shoulder1, p0, rock);
    mountains->AddTriangle(p0, shoulder1, shoulder0, rock);
    mountains->AddTriangle(shoulder0, shoulder1, top, h > 130.0f ? snow : rock);
  }
  mountains->ComputeBounds();
  Material far;
  far.lit = false;
  far.double_sided = true;
  AddModel(holder, mountains, far);
}

// Three bands of the tree-line picture, the outer ones taller so they show
// over the inner; outer first in each sector, as they are blended far to near.
void TreeLine(Runtime& rt, Object& holder, float ring) {
  std::shared_ptr<Material> look = rt.SharedMaterial(kMaterialLineaArboles);
  look->transparent = true;
  look->double_sided = true;
  std::vector<std::shared_ptr<Mesh>> sectors;
  for (int k = 0; k < kSectoresFondo; ++k) sectors.push_back(std::make_shared<Mesh>());
  constexpr float kAspect = 4.0f;  // the picture's width over its height, kept on the band
  const float bands[3][3] = {{24.0f, 26.0f, 0.72f}, {12.0f, 21.0f, 0.86f}, {0.0f, 17.0f, 1.0f}};  // out, height, shade
  for (int b = 0; b < 3; ++b) {
    const float r = ring + bands[b][0], h = bands[b][1];
    const Vec4 shade(bands[b][2], bands[b][2], bands[b][2], 1.0f);
    const int n = static_cast<int>(std::ceil(kTurn * r / 8.0f));
    const float metres = kTurn * r / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
      const float a0 = kTurn * static_cast<float>(i) / static_cast<float>(n);
      const float a1 = kTurn * static_cast<float>(i + 1) / static_cast<float>(n);
      Mesh& m = *sectors[static_cast<std::size_t>(SectorOf((a0 + a1) * 0.5f))];
      // A whole number of pictures round the ring, so it closes without a seam.
      const float tile = kTurn * r / std::max(1.0f, std::round(kTurn * r / (kAspect * h)));
      const float u0 = static_cast<float>(i) * metres / tile + 0.37f * static_cast<float>(b);
      const float u1 = u0 + metres / tile;
      // The picture's clear bottom rows go under the ground.
      const float foot = -h * 0.03f;
      const auto first = static_cast<std::uint32_t>(m.vertices.size());
      const Vec3 up(0, 1, 0);  // lit alike all round, as a wood is
      m.vertices.push_back({Round(a0, r, h + foot), up, {u0, 0.0f}, shade});
      m.vertices.push_back({Round(a1, r, h + foot), up, {u1, 0.0f}, shade});
      m.vertices.push_back({Round(a1, r, foot), up, {u1, 1.0f}, shade});
      m.vertices.push_back({Round(a0, r, foot), up, {u0, 1.0f}, shade});
      m.indices.insert(m.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
  }
  for (int k = 0; k < kSectoresFondo; ++k) {
    ObjectRef child = holder.FindChild(fmt::format("{}_{}", kFondoArboles, k));
    if (!child) continue;
    sectors[static_cast<std::size_t>(k)]->ComputeBounds();
    AddModel(*child, sectors[static_cast<std::size_t>(k)]).shared_material = look;
  }
}

// From under the outer trees up to the mountains' feet, in hills of 20 to 55 m.
void ExtendedBase(Runtime& rt, Object& holder, float inner, float outer) {
  std::shared_ptr<Material> look = rt.SharedMaterial(kMaterialBaseExtendida);
  look->double_sided = true;
  look->texture_scale = Vec2(1.0f / 40.0f);
  constexpr int kAround = 12 * kSectoresFondo, kOut = 6;
  auto height = [&](float a, float t) {
    const float hill = 20.0f + 35.0f * paint::Noise(a / kTurn * 24.0f, 0.0f, 24, 17);
    const float s = t * t * (3.0f - 2.0f * t);
    return hill * s;
  };
  auto point = [&](int i, int j) {
    const float a = kTurn * static_cast<float>(i) / kAround;
    const float t = static_cast<float>(j) / kOut;
    return Round(a, inner + (outer - inner) * t, height(a, t));
  };
  for (int k = 0; k < kSectoresFondo; ++k) {
    auto m = std::make_shared<Mesh>();
    for (int i = k * kAround / kSectoresFondo; i < (k + 1) * kAround / kSectoresFondo; ++i) {
      for (int j = 0; j < kOut; ++j) {
        const Vec3 a = point(i, j), b = point(i, j + 1), c = point(i + 1, j + 1), d = point(i + 1, j);
        const Vec3 n = glm::normalize(glm::cross(b - a, d - a));
        const auto first = static_cast<std::uint32_t>(m->vertices.size());
        for (const Vec3& p : {a, b, c, d}) {
          m->vertices.push_back({p, n.y < 0.0f ? -n : n, Vec2(p.x, p.z), Vec4(1.0f)});
        }
        m->indices.insert(m->indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
      }
    }
    ObjectRef child = holder.FindChild(fmt::format("{}_{}", kBaseExtendida, k));
    if (!child) continue;
    m->ComputeBounds();
    AddModel(*child, m).shared_material = look;
  }
}

}  // namespace

void Backdrops(Runtime& rt, const TrackPath& path) {
  Vec3 lo(1e9f), hi(-1e9f);
  for (const auto& s : path.samples()) {
    lo = glm::min(lo, s.position);
    hi = glm::max(hi, s.position);
  }
  // About the centre of the site's bounds, where the holders will stand.
  const float reach = 0.5f * glm::length(Vec2(hi.x - lo.x, hi.z - lo.z));
  const float mountains = std::max(650.0f, reach + 350.0f);
  const float ring = reach + 40.0f;
  if (ObjectRef o = rt.Find(kFondoMontanas)) Mountains(*o, mountains);
  if (ObjectRef o = rt.Find(kFondoArboles)) TreeLine(rt, *o, ring);
  if (ObjectRef o = rt.Find(kBaseExtendida)) ExtendedBase(rt, *o, ring + 18.0f, mountains + 40.0f);
}

}  // namespace rc
