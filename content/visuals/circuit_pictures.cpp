// A picture of each stage for the circuit selection, drawn from its own
// track file: the field around, the lap's outline in its surfaces with the
// driving direction, and the start line.
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "content/content_path.h"
#include "content/tracks/track_path.h"
#include "content/visuals/menu_paint.h"
#include "content/visuals/menu_picture_makers.h"
#include "content/visuals/menu_pictures.h"
#include "platform/log.h"
#include "state/variables_globales.h"

namespace rc {
namespace {

using namespace menu_paint;

constexpr float kMargen = 22.0f;    // pixels between the lap and the picture's edge
constexpr float kMedioMinimo = 6.5f;  // the track's least half-width, pixels, so a long lap still reads

// How the lap's metres land on the picture.
struct Encaje {
  Vec2 centre{0.0f};  // metres, x and z
  float scale = 1.0f; // pixels per metre
  bool turned = false;
  float half = kMedioMinimo;  // the track's half-width, pixels
  int w = kCircuitoW, h = kCircuitoH;
  Vec2 ToPixels(const Vec3& p) const {
    Vec2 d(p.x - centre.x, p.z - centre.y);
    if (turned) d = Vec2(d.y, -d.x);
    return Vec2(0.5f * static_cast<float>(w) + d.x * scale, 0.5f * static_cast<float>(h) - d.y * scale);
  }
};

Encaje Fit(const TrackData& track, const TrackPath& path, int w, int h) {
  Vec2 lo(1e9f), hi(-1e9f);
  for (const TrackSample& s : path.samples()) {
    lo = glm::min(lo, Vec2(s.position.x, s.position.z));
    hi = glm::max(hi, Vec2(s.position.x, s.position.z));
  }
  Encaje e;
  e.w = w;
  e.h = h;
  e.centre = 0.5f * (lo + hi);
  const Vec2 size = glm::max(hi - lo + Vec2(track.width), Vec2(1.0f));
  const float room_w = static_cast<float>(w) - 2.0f * kMargen, room_h = static_cast<float>(h) - 2.0f * kMargen;
  const float straight = std::min(room_w / size.x, room_h / size.y);
  const float turned = std::min(room_w / size.y, room_h / size.x);
  e.turned = turned > straight * 1.05f;
  e.scale = std::max(e.turned ? turned : straight, 1e-4f);
  e.half = std::max(kMedioMinimo, 0.65f * track.width * e.scale);  // a little wider than true, to read
  return e;
}

// Per pixel: the distance to the centre line and the lap distance of its
// nearest point there, out to `reach` pixels from the line.
struct Campo {
  std::vector<float> distance, along;
};
Campo Field(const TrackPath& path, const Encaje& e, float reach) {
  Campo f;
  const auto n = static_cast<std::size_t>(e.w * e.h);
  f.distance.assign(n, 1e9f);
  f.along.assign(n, 0.0f);
  const auto& samples = path.samples();
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const TrackSample& s0 = samples[i];
    const TrackSample& s1 = samples[(i + 1) % samples.size()];
    const Vec2 a = e.ToPixels(s0.position), b = e.ToPixels(s1.position);
    const Vec2 ab = b - a;
    const float len2 = std::max(glm::dot(ab, ab), 1e-6f);
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - reach)));
    const int x1 = std::min(e.w - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - reach)));
    const int y1 = std::min(e.h - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + reach)));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
        const float d = glm::length(p - (a + ab * t));
        const auto k = static_cast<std::size_t>(y * e.w + x);
        if (d < f.distance[k]) {
          f.distance[k] = d;
          f.along[k] = s0.distance + t * path.length() / static_cast<float>(samples.size());
        }
      }
    }
  }
  return f;
}

const std::string& SurfaceAt(const TrackData& track, const TrackPath& path, float d) {
  static const std::string tierra = "Tierra";
  for (const TrackStretch& st : track.stretches) {
    const float to = st.to < st.from ? st.to + path.length() : st.to;
    if ((d >= st.from && d < to) || (d + path.length() >= st.from && d + path.length() < to)) return st.surface;
  }
  return track.stretches.empty() ? tierra : track.stretches.front().surface;
}

Color SurfaceColour(const std::string& surface, float x, float y) {
  const float n = paint::Fractal(x / 6.0f, y / 6.0f, 128, 5);
  if (surface == "Asfalto") return Scale(Color{0.3f, 0.3f, 0.33f, 1}, 0.9f + 0.2f * n);
  if (surface == "Nieve") return Scale(Color{0.95f, 0.97f, 1.0f, 1}, 0.92f + 0.08f * n);
  return Scale(Color{0.66f, 0.47f, 0.29f, 1}, 0.85f + 0.3f * n);
}

// The field round the track: meadow, or snow a little blue so a snowy
// track stands out on it.
Color GroundColour(const std::string& ground, float x, float y) {
  const float n = paint::Fractal(x / 48.0f, y / 48.0f, 32, 41);
  const float blades = paint::Noise(x / 1.5f, y / 1.5f, 512, 44);
  if (ground == "BaseNieve") {
    return Scale(paint::Mix(Color{0.62f, 0.68f, 0.8f, 1}, Color{0.76f, 0.81f, 0.9f, 1}, n), 0.94f + 0.08f * blades);
  }
  return Scale(paint::Mix(Color{0.22f, 0.38f, 0.15f, 1}, Color{0.34f, 0.48f, 0.2f, 1}, n), 0.9f + 0.16f * blades);
}

// The rounded card every stage picture sits in, with its rim.
const Shape& Card() {
  static const Shape card = Box(0.5f * kCircuitoW, 0.5f * kCircuitoH, 0.5f * kCircuitoW - 4, 0.5f * kCircuitoH - 4, 22);
  return card;
}
void CardEdge(Picture& p) {
  FillIn(p, Rim(Card(), 1.5f), Color{1, 1, 1, 0.3f}, 0, 0, kCircuitoW, kCircuitoH);
}
Picture CardBackground(const Shader& colour) {
  Picture p = Blank(kCircuitoW, kCircuitoH);
  FillIn(p, Box(0.5f * kCircuitoW, 0.5f * kCircuitoH, 0.5f * kCircuitoW - 1, 0.5f * kCircuitoH - 1, 24), kContorno, 0, 0,
         kCircuitoW, kCircuitoH);
  FillWith(p, Card(), colour, 0, 0, kCircuitoW, kCircuitoH);
  return p;
}

// The card with the field round the track, made once per kind of ground.
const Picture& Field(const std::string& ground) {
  static std::map<std::string, Picture> made;
  auto it = made.find(ground);
  if (it == made.end()) {
    it = made.emplace(ground, CardBackground([&](float x, float y) { return GroundColour(ground, x, y); })).first;
  }
  return it->second;
}

// Without its track: the stage's usual surface and its number.
Picture Fallback(int etapa) {
  const std::string surface = etapa >= 14 ? "Nieve" : etapa >= 10 ? "Asfalto" : "Tierra";
  Picture p = CardBackground([&](float x, float y) { return Scale(SurfaceColour(surface, x, y), 0.55f); });
  CardEdge(p);
  const std::string number = std::to_string(etapa + 1);
  const Mask m = TextMask(kCircuitoW, kCircuitoH, number, 120, 0.5f * kCircuitoW, 0.5f * kCircuitoH, 0.0f, true);
  FillMask(p, Grow(m, 4.0f), [](float, float) { return kContorno; });
  FillMask(p, m, [](float, float) { return kBlancoTexto; });
  return p;
}

void Chevron(Picture& p, Vec2 at, Vec2 dir, float size, Color c) {
  const Vec2 side(-dir.y, dir.x);
  const Vec2 tip = at + dir * (0.5f * size), back = at - dir * (0.5f * size);
  const Shape s = Union(Line(back + side * (0.6f * size), tip, 0.17f * size), Line(back - side * (0.6f * size), tip, 0.17f * size));
  FillIn(p, s, c, at.x - size, at.y - size, at.x + size, at.y + size);
}

}  // namespace

std::string StageTrackFile(int etapa) {
  std::string file(VariablesGlobales::NombreEscenaCircuito(etapa));
  for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ContentPath("tracks/" + file + ".json");
}

std::vector<std::uint8_t> TrackCoverage(const TrackData& track, int w, int h) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w * h), 0);
  const TrackPath path(track);
  if (path.samples().empty()) return out;
  const Encaje e = Fit(track, path, w, h);
  const Campo f = Field(path, e, e.half + 1.0f);
  for (std::size_t k = 0; k < out.size(); ++k) out[k] = f.distance[k] <= e.half ? 1 : 0;
  return out;
}

Picture CircuitPicture(int etapa, const std::string& track_file) {
  const TrackLoad load = LoadTrack(track_file);
  if (!load.error.empty()) {
    LogError("stage {} picture: {}; a plain picture stands in", etapa, load.error);
    return Fallback(etapa);
  }
  const TrackData& track = load.track;
  const TrackPath path(track);
  if (path.samples().size() < 2) {
    LogError("stage {} picture: the lap of {} has no length; a plain picture stands in", etapa, track_file);
    return Fallback(etapa);
  }
  const Encaje e = Fit(track, path, kCircuitoW, kCircuitoH);
  const float shadow = 7.0f, edge = 2.2f;
  const Campo f = Field(path, e, e.half + edge + shadow + 2.0f);
  Picture p = Field(track.ground);
  for (int y = 0; y < kCircuitoH; ++y) {
    for (int x = 0; x < kCircuitoW; ++x) {
      const auto k = static_cast<std::size_t>(y * kCircuitoW + x);
      const float d = f.distance[k];
      if (d > e.half + edge + shadow) continue;
      const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      const Color under = p.Get(x, y);
      if (under.a < 1.0f) continue;  // the card's rounded corners
      // A soft shadow, then the dark edge of the track, then its surface.
      Color c = Scale(under, 1.0f - 0.35f * std::clamp(1.0f - (d - e.half - edge) / shadow, 0.0f, 1.0f));
      c = paint::Mix(c, Color{0.08f, 0.07f, 0.07f, 1}, std::clamp(e.half + edge + 0.5f - d, 0.0f, 1.0f));
      const float on = std::clamp(e.half + 0.5f - d, 0.0f, 1.0f);
      if (on > 0.0f) c = paint::Mix(c, SurfaceColour(SurfaceAt(track, path, f.along[k]), fx, fy), on);
      p.Set(x, y, c);
    }
  }
  // Trees dotted over the field, none on or next to the track: round
  // crowns on a meadow, snowy pines on snow.
  const bool snow = track.ground == "BaseNieve";
  for (int i = 0; i < 70; ++i) {
    // At whole coordinates the noise is its raw, evenly spread hash.
    auto pick = [i](unsigned seed) { return paint::Noise(static_cast<float>(i), 0.0f, 997, seed); };
    const float tx = 14.0f + (kCircuitoW - 28.0f) * pick(81);
    const float ty = 14.0f + (kCircuitoH - 28.0f) * pick(83);
    const float r = 4.0f + 4.0f * pick(85);
    const auto k = static_cast<std::size_t>(static_cast<int>(ty) * kCircuitoW + static_cast<int>(tx));
    if (f.distance[k] < e.half + edge + r + 4.0f || Card()(tx, ty) > -r - 4.0f) continue;
    FillIn(p, Disc(tx + 0.4f * r, ty + 0.5f * r, r), Color{0, 0, 0, 0.28f}, tx - r, ty - r, tx + 2 * r, ty + 2 * r);
    if (snow) {
      const std::vector<Vec2> pine = {{tx, ty - 1.3f * r}, {tx + r, ty + 0.8f * r}, {tx - r, ty + 0.8f * r}};
      FillIn(p, Polygon(pine), Color{0.12f, 0.28f, 0.2f, 1}, tx - r - 2, ty - 2 * r, tx + r + 2, ty + r + 2);
      FillIn(p, Polygon({{tx, ty - 1.3f * r}, {tx + 0.45f * r, ty - 0.4f * r}, {tx - 0.45f * r, ty - 0.4f * r}}),
             Color{0.95f, 0.97f, 1.0f, 1}, tx - r, ty - 2 * r, tx + r, ty);
    } else {
      FillWith(p, Disc(tx, ty, r), [=](float x, float y) {
        const float light = std::clamp(0.5f - ((x - tx) + (y - ty)) / (2.5f * r), 0.0f, 1.0f);
        return paint::Mix(Color{0.1f, 0.24f, 0.08f, 1}, Color{0.3f, 0.5f, 0.18f, 1}, light);
      }, tx - r - 1, ty - r - 1, tx + r + 1, ty + r + 1);
    }
  }
  // The driving direction, every so often along the lap.
  const int marks = std::clamp(static_cast<int>(path.length() / 140.0f), 4, 9);
  for (int i = 1; i <= marks; ++i) {
    const float d = path.length() * (static_cast<float>(i) - 0.5f) / static_cast<float>(marks);
    const TrackSample s = path.At(d);
    const Vec2 at = e.ToPixels(s.position);
    const Vec2 ahead = e.ToPixels(s.position + s.forward);
    const Vec2 dir = glm::length(ahead - at) > 0.0f ? glm::normalize(ahead - at) : Vec2(1, 0);
    Chevron(p, at, dir, std::max(6.0f, 1.25f * e.half), Color{1.0f, 0.78f, 0.2f, 0.95f});
  }
  // The start line: chequers across the track.
  const TrackSample start = path.At(0.0f);
  const Vec2 at = e.ToPixels(start.position);
  const Vec2 ahead = e.ToPixels(start.position + start.forward);
  const Vec2 fwd = glm::length(ahead - at) > 0.0f ? glm::normalize(ahead - at) : Vec2(1, 0);
  const Vec2 side(-fwd.y, fwd.x);
  const float across = e.half + 2.0f, cell = std::max(2.5f, across / 3.0f);
  const float reach = across + 2.0f;
  FillWith(p, [&](float x, float y) {
    const Vec2 q = Vec2(x, y) - at;
    return std::max(std::abs(glm::dot(q, fwd)) - cell, std::abs(glm::dot(q, side)) - across);
  }, [&](float x, float y) {
    const Vec2 q = Vec2(x, y) - at;
    const int i = static_cast<int>(std::floor(glm::dot(q, side) / cell)), j = static_cast<int>(std::floor(glm::dot(q, fwd) / cell));
    return (i + j) % 2 == 0 ? Color{0.97f, 0.97f, 0.97f, 1} : Color{0.05f, 0.05f, 0.05f, 1};
  }, at.x - reach, at.y - reach, at.x + reach, at.y + reach);
  CardEdge(p);
  return p;
}

void RegisterCircuitPictures() {
  for (int etapa = 0; etapa < VariablesGlobales::kNumeroEtapas; ++etapa) {
    // The file is found when the picture is first shown, not now.
    RegisterPicture(menu_pic::Circuito(etapa), [etapa] { return CircuitPicture(etapa, StageTrackFile(etapa)); });
  }
}

}  // namespace rc
