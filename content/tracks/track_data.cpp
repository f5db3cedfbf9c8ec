/*
 * Turns the JSON text of a track file into a TrackData, or into one message that says where the
 * fault lies. LoadTrack reads the file and hands its text to ParseTrack, which takes the fields
 * one by one through small checking helpers. A helper throws at the first fault, and ParseTrack
 * catches that and returns it as the error, so callers test `error` before using `track`. Optional
 * fields left out of the file keep the defaults TrackData already holds.
 */
#include "content/tracks/track_data.h"

#include <fmt/format.h>

#include "content/json_text.h"
#include "content/tracks/track_geometry.h"
#include "platform/quoted.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace rc {
namespace {

using nlohmann::json;

// Its text reaches the caller unchanged as the error, so whoever throws it must put the file and
// field in.
struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The result refers into `j` and is valid only as long as that document lives.
const json& Need(const json& j, const char* key, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) throw Bad(fmt::format("{}.{}: missing", where, key));
  return *it;
}

float Num(const json& v, const std::string& where, double lo, double hi) {
  if (!v.is_number()) throw Bad(where + ": expected a number");
  const double d = v.get<double>();
  // Both ends are allowed. The test is negated so that a NaN, which fails every comparison, is
  // refused too.
  if (!(d >= lo && d <= hi)) throw Bad(fmt::format("{}: {} is outside {} .. {}", where, d, lo, hi));
  return static_cast<float>(d);
}

// The fallback stands in only for an absent key: a null or a text under that key is still an
// error.
float NumField(const json& j, const char* key, const std::string& where, double lo, double hi, float fallback,
               bool required) {
  auto it = j.find(key);
  if (it == j.end()) {
    if (required) throw Bad(fmt::format("{}.{}: missing", where, key));
    return fallback;
  }
  return Num(*it, fmt::format("{}.{}", where, key), lo, hi);
}

// Serves any field with a fixed set of words, the weather included. The match is exact, so case
// counts.
std::string Surface(const json& v, const std::string& where, std::initializer_list<const char*> allowed) {
  if (!v.is_string()) throw Bad(where + ": expected a text");
  const std::string s = v.get<std::string>();
  for (const char* a : allowed) {
    if (s == a) return s;
  }
  std::string list;
  for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
  throw Bad(fmt::format("{}: {} is not one of {}", where, Quoted(s), list));
}

// Works on bytes, so a lower-case letter, a space or any byte of an accented letter fails.
bool IsSceneName(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  for (const char c : s) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

}  // namespace

TrackLoad ParseTrack(const std::string& text, const std::string& source) {
  TrackLoad out;
  json j;
  out.error = ParseJsonText(text, source, j);
  if (!out.error.empty()) return out;
  try {
    if (!j.is_object()) throw Bad(source + ": expected an object at the top");
    TrackData& t = out.track;
    const json& scene = Need(j, "scene", source);
    // The type is tested first because get<std::string> throws on other types, which would end in
    // the general message below instead of this one.
    if (!scene.is_string() || !IsSceneName(scene.get<std::string>())) {
      throw Bad(source + ".scene: expected a name of 1 to 64 capital letters, digits and '_'");
    }
    t.scene = scene.get<std::string>();
    if (j.contains("ground")) t.ground = Surface(j["ground"], source + ".ground", {"BaseTierra", "BaseNieve"});
    t.width = NumField(j, "width", source, 14, 40, t.width, false);
    if (j.contains("reverse")) {
      if (!j["reverse"].is_boolean()) throw Bad(source + ".reverse: expected true or false");
      t.reverse = j["reverse"].get<bool>();
    }
    t.grid_offset = NumField(j, "grid_offset", source, 4, 60, t.grid_offset, false);
    t.waypoint_spacing = NumField(j, "waypoint_spacing", source, 20, 120, t.waypoint_spacing, false);
    if (j.contains("weather")) t.weather = Surface(j["weather"], source + ".weather", {"seco", "lluvia", "nieve"});

    const json& pts = Need(j, "points", source);
    if (!pts.is_array() || pts.size() < 4 || pts.size() > kMaxTrackPoints) {
      throw Bad(fmt::format("{}.points: expected a list of 4 to {} points", source, kMaxTrackPoints));
    }
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const std::string where = fmt::format("{}.points[{}]", source, i);
      const json& p = pts[i];
      if (!p.is_array() || (p.size() != 2 && p.size() != 3)) throw Bad(where + ": expected [x, z] or [x, z, y]");
      // Height comes last in the file and may be left out: [10, -20] lies at height 0, [10, -20,
      // 3] at 3.
      t.points.push_back({Num(p[0], where + "[0]", -5000, 5000), Num(p[1], where + "[1]", -5000, 5000),
                          p.size() == 3 ? Num(p[2], where + "[2]", -50, 50) : 0.0f});
    }

    const json& st = Need(j, "stretches", source);
    if (!st.is_array() || st.empty()) throw Bad(source + ".stretches: expected a list of stretches");
    for (std::size_t i = 0; i < st.size(); ++i) {
      const std::string where = fmt::format("{}.stretches[{}]", source, i);
      if (!st[i].is_object()) throw Bad(where + ": expected an object");
      TrackStretch s;
      s.from = NumField(st[i], "from", where, 0, 10000, 0, true);
      s.to = NumField(st[i], "to", where, 0, 20000, 0, true);
      // Compares the values already rounded to float, so 8192.0001 to 8192.0002 counts as empty
      // and is refused.
      if (s.to <= s.from) throw Bad(where + ".to: must be beyond from");
      s.surface = Surface(Need(st[i], "surface", where), where + ".surface", {"Tierra", "Asfalto", "Nieve"});
      t.stretches.push_back(s);
    }
    if (j.contains("braking_points")) {
      const json& b = j["braking_points"];
      if (!b.is_array()) throw Bad(source + ".braking_points: expected a list of distances");
      for (std::size_t i = 0; i < b.size(); ++i) {
        t.braking_points.push_back(Num(b[i], fmt::format("{}.braking_points[{}]", source, i), 0, 10000));
      }
    }
    if (j.contains("limits")) {
      const json& l = j["limits"];
      if (!l.is_array()) throw Bad(source + ".limits: expected a list");
      for (std::size_t i = 0; i < l.size(); ++i) {
        const std::string where = fmt::format("{}.limits[{}]", source, i);
        if (!l[i].is_object()) throw Bad(where + ": expected an object");
        TrackLimit lim;
        lim.at = NumField(l[i], "at", where, 0, 10000, 0, true);
        lim.length = NumField(l[i], "length", where, 2, 200, lim.length, false);
        const float side = NumField(l[i], "side", where, -1, 1, 1, true);
        // The range check lets 0.5 or 0 through, so the two legal values are tested here; both are
        // exact in a float.
        if (side != 1.0f && side != -1.0f) throw Bad(where + ".side: expected 1 (right) or -1 (left)");
        lim.side = static_cast<int>(side);
        t.limits.push_back(lim);
      }
    }
    // Runs last because it judges the track as a whole, once all fields are in.
    const std::string shape = CheckTrackGeometry(t, source);
    if (!shape.empty()) throw Bad(shape);
  } catch (const Bad& e) {
    // Drops the half-filled track. This handler must precede the general one, which would
    // otherwise catch Bad as well.
    out.track = {};
    out.error = e.what();
  } catch (const std::exception& e) {
    // A fault of the JSON library or of memory while reading: the file is
    // left out like any other bad file.
    out.track = {};
    out.error = fmt::format("{}: cannot be read: {}", source, e.what());
  }
  return out;
}

TrackLoad LoadTrack(const std::string& path) {
  std::string text;
  std::string why = ReadDataFile(path, kMaxTrackFileBytes, text);
  // rfind from position 0 is a "starts with" test. It relies on the wording of ReadDataFile's
  // message; if that changes, the hint is no longer added.
  if (why.rfind(path + ": larger than", 0) == 0) why += "; a track file is a short text";
  if (!why.empty()) return TrackLoad{{}, why};
  // The path becomes the prefix of each message, as in "a.json.limits[2].side: missing".
  return ParseTrack(text, path);
}

}  // namespace rc
