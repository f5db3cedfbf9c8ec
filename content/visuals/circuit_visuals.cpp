// The models of a circuit: a field to the horizon, the track by stretch
// and surface, run-off and banks, the start line, the walls in chunks, and
// the backdrops around (backdrops.cpp).
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "content/scenes/minimap.h"
#include "content/visuals/paint.h"
#include "content/visuals/visuals.h"
#include "content/visuals/visuals_internal.h"
#include "platform/runtime.h"

namespace rc {
namespace {

constexpr float kLift = 0.06f;       // the track's top over its centre line
constexpr float kRunOff = 7.5f;      // from the track's edge to just past the walls
constexpr float kChunk = 120.0f;     // metres of track per model, so views cull them
constexpr int kWallsPerChunk = 24;
constexpr float kMinimapStep = 8.0f; // metres per quad of the minimap's track
// Metres per quad of the run-off: twice the track's; where a curve opens a
// sliver between them, the field under it is the same grass.
constexpr float kRunOffStep = 4.0f;

Object& Holder(Runtime& rt, const std::string& name, std::shared_ptr<const Mesh> mesh, Material material) {
  Object& o = rt.CreateObject(name);
  AddModel(o, std::move(mesh), std::move(material));
  return o;
}

Material Textured(const std::string& picture, Vec2 scale = Vec2(1.0f)) {
  Material m;
  m.texture = picture;
  m.texture_scale = scale;
  return m;
}

// A strip between two lateral offsets (negative left) and heights, from a
// to b metres along the lap; u runs across from u0 to u1, v along in
// metres over `v_metres`; quads `step` metres long (0: the path's own step).
void Strip(Mesh& m, const TrackPath& path, float a, float b, float off0, float off1, float lift0, float lift1, float u0,
           float u1, float v_metres, float step = 0.0f) {
  if (!(step > 0.0f)) step = path.length() / static_cast<float>(path.samples().size());
  std::vector<float> at;
  for (float d = a; d < b - 0.01f; d += step) at.push_back(d);
  at.push_back(b);
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (float d : at) {
    const TrackSample s = path.At(d);
    const Vec3 p0 = s.position + s.right * off0 + Vec3(0.0f, lift0, 0.0f);
    const Vec3 p1 = s.position + s.right * off1 + Vec3(0.0f, lift1, 0.0f);
    const Vec3 across = glm::normalize(p1 - p0);
    const Vec3 n = glm::normalize(glm::cross(s.forward, across)) * (off1 > off0 ? -1.0f : 1.0f);
    const Vec3 up = n.y < 0.0f ? -n : n;
    m.vertices.push_back({p0, up, {u0, d / v_metres}, Vec4(1.0f)});
    m.vertices.push_back({p1, up, {u1, d / v_metres}, Vec4(1.0f)});
  }
  for (std::uint32_t i = 0; i + 1 < at.size(); ++i) {
    const std::uint32_t v = base + 2 * i;
    // Seen from above, left edge to right edge going forward runs clockwise.
    m.indices.insert(m.indices.end(), {v, v + 2, v + 3, v, v + 3, v + 1});
  }
}

// `tiles` × `tiles` square tiles of `tile` metres from the corner (x0, z0).
std::shared_ptr<Mesh> Field(float x0, float z0, int tiles, float tile) {
  auto m = std::make_shared<Mesh>();
  for (int i = 0; i < tiles; ++i) {
    for (int j = 0; j < tiles; ++j) {
      const float x = x0 + tile * static_cast<float>(i), z = z0 + tile * static_cast<float>(j);
      m->AddQuad(Vec3(x, 0, z), Vec3(x, 0, z + tile), Vec3(x + tile, 0, z + tile), Vec3(x + tile, 0, z), Vec4(1.0f),
                 Vec2(x, z), Vec2(x + tile, z + tile));
    }
  }
  m->ComputeBounds();
  return m;
}

void Ground(Runtime& rt, const TrackData& track, const TrackPath& path) {
  Vec3 lo(1e9f), hi(-1e9f);
  for (const auto& s : path.samples()) {
    lo = glm::min(lo, s.position);
    hi = glm::max(hi, s.position);
  }
  const Vec3 c = (lo + hi) * 0.5f;
  const Material field = Textured(SurfacePicture(track.ground), Vec2(1.0f / 14.0f));
  // Tiles, not one quad: a triangle kilometres wide that crosses the near
  // plane loses its pixels in software rasterisers; tiles of some 300 m
  // keep them, where smaller ones only add vertex work, which a software
  // driver does on the game's own thread. Four quarters, so views cull the
  // ones behind them.
  constexpr float kReach = 2500.0f;
  constexpr int kTiles = 8;  // per quarter and side
  for (int q = 0; q < 4; ++q) {
    const float x0 = c.x + (q % 2 == 0 ? -kReach : 0.0f), z0 = c.z + (q / 2 == 0 ? -kReach : 0.0f);
    Holder(rt, fmt::format("ModeloTerreno_{}", q), Field(x0, z0, kTiles, kReach / kTiles), field);
  }
  // The minimap's own, a little past its square: from straight above, a
  // few large tiles do (one quad that size loses its pixels too).
  const float half = 0.5f * std::max(hi.x - lo.x, hi.z - lo.z) + 1000.0f;
  Holder(rt, "ModeloTerrenoMiniMap", Field(c.x - half, c.z - half, 8, 2.0f * half / 8.0f), field).set_layer(kMinimapLayer);
}

void Surfaces(Runtime& rt, const TrackData& track, const TrackPath& path) {
  const float half = track.width * 0.5f;
  // The minimap sees the whole lap at a few metres a pixel: one coarse
  // mesh per surface serves it.
  std::map<std::string, std::shared_ptr<Mesh>> minimap;
  for (std::size_t i = 0; i < track.stretches.size(); ++i) {
    const TrackStretch& st = track.stretches[i];
    float to = st.to;
    if (to < st.from) to += path.length();
    const int n = std::max(1, static_cast<int>(std::ceil((to - st.from) / kChunk)));
    for (int k = 0; k < n; ++k) {
      const float a = st.from + (to - st.from) * static_cast<float>(k) / static_cast<float>(n);
      const float b = st.from + (to - st.from) * static_cast<float>(k + 1) / static_cast<float>(n);
      auto m = std::make_shared<Mesh>();
      Strip(*m, path, a, b, -half, half, kLift, kLift, 0.0f, 1.0f, track.width);
      m->ComputeBounds();
      Holder(rt, fmt::format("ModeloPista_{}_{}", i, k), m, Textured(SurfacePicture(st.surface)));
    }
    std::shared_ptr<Mesh>& coarse = minimap[SurfacePicture(st.surface)];
    if (!coarse) coarse = std::make_shared<Mesh>();
    Strip(*coarse, path, st.from, to, -half, half, kLift, kLift, 0.0f, 1.0f, track.width, kMinimapStep);
  }
  for (auto& [picture, m] : minimap) {
    m->ComputeBounds();
    // Darker than in the race views, so the lap stands out from the field
    // round it even where both are snow.
    Material look = Textured(picture);
    look.color = Color{0.55f, 0.55f, 0.6f, 1.0f};
    Holder(rt, "ModeloPistaMiniMap_" + picture, m, look).set_layer(kMinimapLayer);
  }
  // Run-off level with the track, then a bank down to the field where the
  // track stands above it.
  const int n = std::max(1, static_cast<int>(std::ceil(path.length() / kChunk)));
  for (int k = 0; k < n; ++k) {
    const float a = path.length() * static_cast<float>(k) / static_cast<float>(n);
    const float b = path.length() * static_cast<float>(k + 1) / static_cast<float>(n);
    auto m = std::make_shared<Mesh>();
    Strip(*m, path, a, b, -half - kRunOff, -half, kLift - 0.01f, kLift - 0.01f, 0.0f, kRunOff / 14.0f, 14.0f,
          kRunOffStep);
    Strip(*m, path, a, b, half, half + kRunOff, kLift - 0.01f, kLift - 0.01f, 0.0f, kRunOff / 14.0f, 14.0f,
          kRunOffStep);
    const float height = std::max(0.0f, path.At((a + b) * 0.5f).position.y);
    if (height > 0.3f) {
      const float foot = kRunOff + 1.0f + 2.0f * height;
      Strip(*m, path, a, b, -half - foot, -half - kRunOff, -height, kLift - 0.01f, 0.0f, 0.5f, 14.0f, kRunOffStep);
      Strip(*m, path, a, b, half + kRunOff, half + foot, kLift - 0.01f, -height, 0.0f, 0.5f, 14.0f, kRunOffStep);
    }
    m->ComputeBounds();
    Holder(rt, fmt::format("ModeloArcen_{}", k), m, Textured(SurfacePicture(track.ground)));
  }
  auto line = std::make_shared<Mesh>();
  Strip(*line, path, -0.6f, 0.6f, -half, half, kLift + 0.01f, kLift + 0.01f, 0.0f, 1.0f, 1.2f);
  line->ComputeBounds();
  Material checker = Textured(kPictureStartLine);
  Holder(rt, "ModeloLineaSalida", line, checker);
}

// The wall pieces the wall builders laid at their first frame, gathered
// into a few models (one per wall would cost a draw call each).
class MurosVisibles : public Script {
 public:
  void OnFirstFrame() override {
    std::vector<const Object*> walls;
    for (int i = 0; i < object().child_count(); ++i) {
      // Wall pieces are tagged by side; the builder's boundary points are not.
      const Object* w = object().child(i).get();
      if (w != nullptr && w->tag().rfind("Muro", 0) == 0) walls.push_back(w);
    }
    for (std::size_t first = 0; first < walls.size(); first += kWallsPerChunk) {
      auto m = std::make_shared<Mesh>();
      for (std::size_t i = first; i < std::min(walls.size(), first + kWallsPerChunk); ++i) AddWall(*m, *walls[i]);
      m->ComputeBounds();
      Object& o = runtime().CreateObject(fmt::format("{}_Modelo_{}", object().name(), first / kWallsPerChunk));
      AddModel(o, m, Textured(kPictureWall));
    }
  }

 private:
  // A piece is a unit box standing on its point, scaled to its length (z)
  // and height (y); its panels keep 4 metres each whatever its length.
  static void AddWall(Mesh& m, const Object& wall) {
    Vec3 pos;
    Quat rot;
    wall.GetWorldPose(pos, rot);
    Vec3 scale = wall.local_scale();
    for (const Object* p = wall.parent_object(); p != nullptr; p = p->parent_object()) scale *= p->local_scale();
    auto at = [&](float x, float y, float z) { return pos + rot * (scale * Vec3(x, y, z)); };
    const float len = scale.z / 8.0f;
    const Vec4 white(1.0f);
    m.AddQuad(at(-0.5f, 0, -0.5f), at(-0.5f, 1, -0.5f), at(-0.5f, 1, 0.5f), at(-0.5f, 0, 0.5f), white, {0, 1}, {len, 0});
    m.AddQuad(at(0.5f, 0, 0.5f), at(0.5f, 1, 0.5f), at(0.5f, 1, -0.5f), at(0.5f, 0, -0.5f), white, {0, 1}, {len, 0});
    m.AddQuad(at(-0.5f, 1, -0.5f), at(0.5f, 1, -0.5f), at(0.5f, 1, 0.5f), at(-0.5f, 1, 0.5f), white, {0, 0.02f},
              {len, 0.0f});
  }
};

// Arrows over the cars for the minimap's camera: the player's larger and yellow.
void Markers(Runtime& rt) {
  auto arrow = [](float size, const Vec4& colour) {
    auto m = std::make_shared<Mesh>();
    const Vec3 tip(0, 0, size), left(-size * 0.6f, 0, -size * 0.6f), right(size * 0.6f, 0, -size * 0.6f);
    m->AddTriangle(left, tip, right, colour);
    m->AddTriangle(left, Vec3(0, 0, -size * 0.2f), right, colour);
    m->ComputeBounds();
    return m;
  };
  Material flat;
  flat.lit = false;
  flat.double_sided = true;
  for (const ObjectRef& ref : rt.AllObjects()) {
    if (ref->name().rfind(kMarcadorMiniMap, 0) != 0) continue;
    const bool player = ref->name() == std::string(kMarcadorMiniMap) + "Player";
    AddModel(*ref, player ? arrow(22.0f, Rgba(1.0f, 0.85f, 0.0f)) : arrow(16.0f, Rgba(0.9f, 0.15f, 0.1f)), flat);
  }
}

}  // namespace

void DressCircuit(Runtime& rt, const TrackData& track, const TrackPath& path) {
  Ground(rt, track, path);
  Surfaces(rt, track, path);
  Backdrops(rt, path);
  Markers(rt);
  for (const char* side : {"MurosIzquierda", "MurosDerecha"}) {
    if (ObjectRef o = rt.Find(side)) o->AddScript<MurosVisibles>();
  }
}

}  // namespace rc
