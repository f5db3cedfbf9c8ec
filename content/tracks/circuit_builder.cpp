#include "content/tracks/circuit_builder.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "ai/control_coche_ia.h"
#include "ai/waypoint.h"
#include "content/cars/car_templates.h"
#include "content/content_path.h"
#include "content/scenes/entorno.h"
#include "content/scenes/race_cameras.h"
#include "content/scenes/minimap.h"
#include "content/scenes/pause_menu.h"
#include "content/scenes/race_hud.h"
#include "content/scenes/race_logic.h"
#include "content/scenes/scene_music.h"
#include "content/scenes/touch_zones.h"
#include "content/track_templates.h"
#include "content/tracks/track_geometry.h"
#include "content/visuals/visuals.h"
#include "effects/configuracion_entorno.h"
#include "platform/game.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/terrain.h"
#include "race/configurador_partida.h"
#include "race/game_logic.h"
#include "race/gui_carrera.h"
#include "track/creador_muros.h"
#include "track/gestion_posicionadores.h"
#include "track/posicionador.h"
#include "track/trigger_limitador.h"

namespace rc {
namespace {

constexpr float kSurfaceLift = 0.06f;  // track top above the centre line's height
constexpr float kShoulder = 6.0f;      // run-off beside the track, metres
constexpr float kWallGap = 1.0f;       // past the run-off
constexpr float kLimitPiece = 2.0f;    // longest box of a track limit, metres
constexpr float kWallStep = 8.0f;      // metres between wall marker points
constexpr float kPiece = 40.0f;        // longest piece of surface mesh, metres

Quat Facing(const TrackSample& s) { return LookRotation(Vec3(s.forward.x, 0.0f, s.forward.z)); }

// A ribbon of quads from `a` to `b` metres along the lap, between two signed
// lateral offsets (negative left) and heights above the centre line.
void Ribbon(MeshCollider& mesh, const TrackPath& path, float a, float b, float off0, float off1, float lift0,
            float lift1) {
  const float step = path.length() / static_cast<float>(path.samples().size());
  // Bounded by count as well: a step lost in the rounding of a large d
  // must not loop for ever.
  const float quads = std::ceil((b - a) / step);
  const std::size_t most = quads < 1e7f ? static_cast<std::size_t>(quads) + 2 : 0;
  std::vector<float> at;
  for (float d = a; d < b && at.size() < most; d += step) at.push_back(d);
  at.push_back(b);
  const std::uint32_t base = static_cast<std::uint32_t>(mesh.vertices.size());
  for (float d : at) {
    const TrackSample s = path.At(d);
    mesh.vertices.push_back(s.position + s.right * off0 + Vec3(0.0f, lift0, 0.0f));
    mesh.vertices.push_back(s.position + s.right * off1 + Vec3(0.0f, lift1, 0.0f));
  }
  for (std::uint32_t i = 0; i + 1 < at.size(); ++i) {
    const std::uint32_t v = base + 2 * i;
    mesh.indices.insert(mesh.indices.end(), {v, v + 2, v + 1, v + 1, v + 2, v + 3});
  }
}

static_assert(ControlCocheIA::kCapaSuelo == kGroundLayer, "the opponents' look-out rays leave the ground out");

void BuildGround(Runtime& rt, const TrackData& track, const TrackPath& path) {
  Vec3 lo(1e9f), hi(-1e9f);
  for (const auto& s : path.samples()) {
    lo = glm::min(lo, s.position);
    hi = glm::max(hi, s.position);
  }
  const Vec3 centre = (lo + hi) * 0.5f;
  const Vec3 size = hi - lo + Vec3(400.0f, 0.0f, 400.0f);
  // A flat mesh, not a box: rays meet triangles exactly and cheaply, while
  // a box costs every wheel ray over it an iterative convex cast.
  // Its origin is a corner, like a terrain tile's: the site's centre lies
  // half a kilometre along both axes from it.
  Object& terrain = rt.CreateObject("Terrain");
  terrain.set_layer(kGroundLayer);
  terrain.set_tag(track.ground);
  constexpr float c = ConfiguracionEntorno::kMitadTerrain;
  terrain.set_position(Vec3(centre.x - c, 0.0f, centre.z - c));
  MeshCollider& ground = terrain.AddScript<MeshCollider>();
  const float hx = size.x * 0.5f, hz = size.z * 0.5f;
  ground.vertices = {{c - hx, 0.0f, c - hz}, {c + hx, 0.0f, c - hz}, {c + hx, 0.0f, c + hz}, {c - hx, 0.0f, c + hz}};
  ground.indices = {0, 2, 1, 0, 3, 2};
  terrain.AddScript<TerrainSettings>();

  // The surface of each stretch, and the run-off on both sides, tagged like
  // the ground; in pieces of at most kPiece metres, so that a car meets
  // only the pieces under it, not every stretch whose bounds span the site.
  auto pieces = [](float from, float to, auto&& make) {
    const int n = std::max(1, static_cast<int>(std::ceil((to - from) / kPiece)));
    for (int k = 0; k < n; ++k) {
      make(k, from + (to - from) * static_cast<float>(k) / static_cast<float>(n),
           from + (to - from) * static_cast<float>(k + 1) / static_cast<float>(n));
    }
  };
  for (std::size_t i = 0; i < track.stretches.size(); ++i) {
    const TrackStretch& st = track.stretches[i];
    pieces(st.from, st.to, [&](int k, float a, float b) {
      Object& o = rt.CreateObject(fmt::format("Pista_{}_{}", i, k));
      o.set_layer(kGroundLayer);
      o.set_tag(st.surface);
      MeshCollider& mesh = o.AddScript<MeshCollider>();
      Ribbon(mesh, path, a, b, -track.width * 0.5f, track.width * 0.5f, kSurfaceLift, kSurfaceLift);
    });
  }
  const float half = track.width * 0.5f;
  // Level with the track, so the walls at its outer edge stand on it over
  // the crests too. Each side a piece of its own: one mesh for both would
  // span the track between them, and every ray over the track would test it.
  const float outer = half + kShoulder + kWallGap + 1.0f;
  pieces(0.0f, path.length(), [&](int k, float a, float b) {
    for (int side = 0; side < 2; ++side) {
      Object& runoff = rt.CreateObject(fmt::format("Arcen_{}_{}", k, side));
      runoff.set_layer(kGroundLayer);
      runoff.set_tag(track.ground);
      MeshCollider& mesh = runoff.AddScript<MeshCollider>();
      const float from = side == 0 ? -outer : half, to = side == 0 ? -half : outer;
      Ribbon(mesh, path, a, b, from, to, kSurfaceLift - 0.01f, kSurfaceLift - 0.01f);
    }
  });
}

void BuildPath(Runtime& rt, const TrackData& track, const TrackPath& path) {
  const int count = std::max(8, static_cast<int>(path.length() / track.waypoint_spacing));
  const float spacing = path.length() / static_cast<float>(count);
  std::vector<ScriptRef<Waypoint>> nodes;
  for (int i = 0; i < count; ++i) {
    // The first node lies a little past the start line, ahead of the grid.
    const float d = spacing * (static_cast<float>(i) + 0.5f);
    const TrackSample s = path.At(d);
    Object& o = rt.CreateObject(fmt::format("Waypoint_{}", i));
    o.set_position(s.position + Vec3(0.0f, 0.5f, 0.0f));
    Waypoint& w = o.AddScript<Waypoint>();
    for (float b : track.braking_points) {
      const float ahead = path.Wrap(b - d);
      if (ahead < spacing) w.waypoint_punto_frenada = true;  // the last node before the point
    }
    nodes.emplace_back(o.ref(), &w);
  }
  for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i]->next = nodes[(i + 1) % nodes.size()];
}

void BuildCheckpoints(Runtime& rt, const TrackData& track, const TrackPath& path) {
  const auto at = CheckpointDistances(path);
  for (const std::string_view tag : GameLogic::kTagsPilotos) {
    Object& chain_obj = rt.CreateObject(fmt::format("Posicionadores_{}", tag));
    GestionPosicionadores& chain = chain_obj.AddScript<GestionPosicionadores>();
    for (int lap = 0; lap < kLaps; ++lap) {
      for (int k = 0; k < kCheckpointsPerLap; ++k) {
        const TrackSample s = path.At(at[static_cast<std::size_t>(k)]);
        Object& o = rt.CreateObject(fmt::format("Posicionador_{}_{}", tag, lap * kCheckpointsPerLap + k), &chain_obj);
        o.set_layer(kTriggerLayer);
        o.SetPositionAndRotation(s.position + Vec3(0.0f, 2.0f, 0.0f), Facing(s));
        BoxCollider& box = o.AddScript<BoxCollider>();
        box.is_trigger = true;
        box.size = Vec3(track.width + 2.0f * kShoulder + 2.0f, 6.0f, 3.0f);
        Posicionador& p = o.AddScript<Posicionador>();
        p.tag_coche = std::string(tag);
        p.script_gestion_posicionadores = ScriptRef<GestionPosicionadores>(chain_obj.ref(), &chain);
        chain.array_posicionadores.push_back(o.ref());
        if (chain.array_posicionadores.size() > 1) o.SetActive(false);  // only the first is live
      }
    }
  }
}

void BuildLimits(Runtime& rt, const TrackData& track, const TrackPath& path) {
  // A limit is a chain of short boxes that follow the bend, each 1.5 m past
  // the track's edge: one long straight box would reach back onto the
  // asphalt at its ends on the inside of a corner.
  const float offset = track.width * 0.5f + kShoulder * 0.5f + 1.0f;
  for (std::size_t i = 0; i < track.limits.size(); ++i) {
    const TrackLimit& l = track.limits[i];
    Object& limite = rt.CreateObject(fmt::format("Limite_{}", i));
    const int piezas = std::max(1, static_cast<int>(std::ceil(l.length / kLimitPiece)));
    const float largo = l.length / static_cast<float>(piezas);
    for (int k = 0; k < piezas; ++k) {
      const float d = l.at - l.length * 0.5f + largo * (static_cast<float>(k) + 0.5f);
      const TrackSample s = path.At(d);
      Object& o = rt.CreateObject(fmt::format("Limite_{}_{}", i, k), &limite);
      o.set_layer(kTriggerLayer);
      o.SetPositionAndRotation(
          s.position + s.right * (offset * static_cast<float>(l.side)) + Vec3(0.0f, 1.5f, 0.0f), Facing(s));
      BoxCollider& box = o.AddScript<BoxCollider>();
      box.is_trigger = true;
      box.size = Vec3(kShoulder - 1.0f, 3.0f, largo);
      o.AddScript<TriggerLimitador>();
    }
  }
}

void BuildWalls(Runtime& rt, const TrackData& track, const TrackPath& path) {
  const ObjectTemplate* wall = rt.FindTemplate(kPlantillaMuro);
  const int count = std::max(12, static_cast<int>(path.length() / kWallStep));
  for (int side : {-1, 1}) {
    Object& builder_obj = rt.CreateObject(side < 0 ? "MurosIzquierda" : "MurosDerecha");
    CreadorMuros& builder = builder_obj.AddScript<CreadorMuros>();
    if (wall != nullptr) builder.prefab_muro = *wall;
    if (auto* t = rt.FindTemplate(kPlantillaLetrero20)) builder.prefab_letrero_20 = *t;
    if (auto* t = rt.FindTemplate(kPlantillaLetrero70)) builder.prefab_letrero_70 = *t;
    if (auto* t = rt.FindTemplate(kPlantillaLetrero200)) builder.prefab_letrero_200 = *t;
    builder.muro_derecha = side > 0;
    builder.altura_muro = 3.0f;  // tall enough that a car thrown at it does not climb over
    const float offset = (track.width * 0.5f + kShoulder + kWallGap) * static_cast<float>(side);
    for (int i = 0; i < count; ++i) {
      const TrackSample s = path.At(path.length() * static_cast<float>(i) / static_cast<float>(count));
      Object& p = rt.CreateObject(fmt::format("PuntoMuro_{}_{}", side < 0 ? "I" : "D", i), &builder_obj);
      p.set_position(s.position + s.right * offset);
      builder.array_puntos.push_back(p.ref());
    }
  }
}

void BuildGrid(Runtime& rt, const TrackData& track, const TrackPath& path) {
  // Two columns, three rows behind the start line; the player at the back.
  const char* names[] = {"Punto_1", "Punto_2", "Punto_3", "Punto_4", "Punto_5", "PuntoInstanciarPlayer"};
  for (int i = 0; i < 6; ++i) {
    const int row = i / 2;
    const float column = (i % 2 == 0) ? -3.5f : 3.5f;
    const TrackSample s = path.At(-track.grid_offset - 9.0f * static_cast<float>(row) - (i % 2) * 3.0f);
    Object& o = rt.CreateObject(names[i]);
    o.SetPositionAndRotation(s.position + s.right * column + Vec3(0.0f, 0.4f, 0.0f), Facing(s));
  }
}

}  // namespace

std::array<float, kCheckpointsPerLap> CheckpointDistances(const TrackPath& path) {
  return {path.length() / 3.0f, path.length() * 2.0f / 3.0f, 0.0f};
}

void BuildCircuit(Runtime& rt, const TrackData& track) {
  const TrackPath path(track);
  // The loader lets no such track through; a caller with its own data gets
  // a message instead of an endless mesh.
  const std::string shape = CheckTrackGeometry(track, track.scene);
  if (!shape.empty()) {
    LogError("circuit {} is not built: {}", track.scene, shape);
    return;
  }
  BuildGround(rt, track, path);
  BuildPath(rt, track, path);
  BuildCheckpoints(rt, track, path);
  BuildLimits(rt, track, path);
  BuildWalls(rt, track, path);
  BuildGrid(rt, track, path);
  BuildGameLogic(rt);
  BuildRaceHud(rt);
  BuildTouchZones(rt);
  BuildRaceSounds(rt);
  BuildRaceCameras(rt);
  Object& minimap = rt.CreateObject("MinimapRallycross");
  BuildMinimap(rt, minimap, path);
  if (ObjectRef logic = rt.Find("GameLogic")) {
    if (auto gui = logic->GetScript<GUICarrera>()) gui->minimap_rallycross = minimap.ref();
  }
  BuildPauseMenu(rt);
  // Last: the set-up makes the cars at its creation, when the grid exists.
  rt.CreateObject("ConfiguradorPartida").AddScript<ConfiguradorPartida>();
  BuildEntorno(rt, track, path);
  if (!rt.headless()) DressCircuit(rt, track, path);
}

std::vector<std::string> RegisterCircuitFiles(Runtime& runtime, std::vector<std::filesystem::path> files) {
  std::sort(files.begin(), files.end());
  std::vector<std::string> errors;
  std::vector<std::pair<std::string, TrackData>> good;  // file, track
  for (const auto& f : files) {
    TrackLoad load = LoadTrack(f.string());
    if (!load.error.empty()) {
      errors.push_back(load.error + "; that circuit is left out");
    } else if (runtime.HasScene(load.track.scene)) {
      errors.push_back(fmt::format("{}.scene: '{}' is one of the game's own scenes; that circuit is left out",
                                   f.string(), load.track.scene));
    } else {
      good.emplace_back(f.string(), std::move(load.track));
    }
  }
  // Two files claiming one scene: neither is the circuit, by file order or
  // any other accident, so both are left out.
  std::map<std::string, std::vector<std::string>> claims;  // scene -> files
  for (const auto& [file, track] : good) claims[track.scene].push_back(file);
  for (const auto& [scene, claimants] : claims) {
    if (claimants.size() > 1) {
      errors.push_back(fmt::format("{}: each claims scene '{}'; all are left out", fmt::join(claimants, " and "), scene));
    }
  }
  for (auto& [file, track] : good) {
    if (claims[track.scene].size() > 1) continue;
    std::string scene = track.scene;
    runtime.RegisterScene(std::move(scene), [track = std::move(track)](Runtime& rt) { BuildCircuit(rt, track); });
  }
  for (const std::string& e : errors) LogError("track data: {}", e);
  return errors;
}

void RegisterCircuits(Runtime& runtime) {
  const std::filesystem::path dir = ContentPath("tracks");
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".json") files.push_back(it->path());
  }
  if (ec) LogError("track data: {} cannot be listed ({}); circuits may be missing", dir.string(), ec.message());
  RegisterCircuitFiles(runtime, std::move(files));
}

}  // namespace rc
