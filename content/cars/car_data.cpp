/*
 * Turns the car file's JSON text into a catalogue of fixed size, where each entry holds either
 * checked settings or the reason it has none. LoadCarCatalogue reads the text and
 * ParseCarCatalogue parses it, with ParsePath following the parser so that an error can name its
 * field. ReadList then lays each car over the base values and ReadCar checks the result through a
 * Reader. A fault in one car travels as a FieldError and stops at that car's entry, while text
 * that does not parse leaves all of them out. The game's own catalogue is a single shared object,
 * and the lookups at the end return references into it.
 */
#include "content/cars/car_data.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "content/content_path.h"
#include "content/json_text.h"
#include "platform/log.h"
#include "platform/quoted.h"

namespace rc {
namespace {

using nlohmann::json;

// The car templates are registered by index up to kPlayerCars and kAiCars, so these counts have to
// change together with those.
constexpr std::size_t kPlayerCount = 14, kAiCount = 4;
// Like a track file, the car file is a short text: a bigger one is not ours.
constexpr std::size_t kMaxCarFileBytes = 1 << 20;
constexpr std::size_t kReasonMax = 200;  // of the JSON library's words, which quote the text

// Ends the reading of one car: Reader::Fail throws it and ReadList catches it inside its loop, so
// the next car is still read.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Dotted(const std::vector<std::string>& keys) {
  std::string s;
  for (const std::string& k : keys) s += (s.empty() ? "" : ".") + k;
  return s;
}

// Whether the block sets the field at this path of keys.
bool Sets(const json& block, const std::vector<std::string>& keys) {
  // Walks down one key at a time; a step into something that is not an object counts as not set. A
  // key whose value is null does count as set.
  const json* j = &block;
  for (const std::string& k : keys) {
    if (!j->is_object()) return false;
    auto it = j->find(k);
    if (it == j->end()) return false;
    j = &*it;
  }
  return true;
}

// One car being read: a field's fault is blamed on the car's own block when
// that sets the field, else on the base (where a field every car needs is
// missing, say, or a misspelt key sits).
struct Origin {
  const std::string& source;
  std::string car;  // "player[3]"
  const json& own;

  // For example, a bad third ratio in the car's own list gives "player[3].gear_ratios[2]", while a
  // mass that neither block has gives "base.mass".
  std::string Place(const std::vector<std::string>& keys, const std::string& index) const {
    return fmt::format("{}: {}.{}{}", source, Sets(own, keys) ? car : std::string("base"), Dotted(keys), index);
  }
};

// Reads one JSON object key by key and remembers which keys were asked for, so that NothingElse
// can report the others. The first fault throws, so a car reports one fault per load. It keeps
// references to the object and the origin, which must both outlive it.
class Reader {
 public:
  Reader(const json& j, const Origin& origin, std::vector<std::string> prefix = {})
      : j_(j), origin_(origin), prefix_(std::move(prefix)) {}

  template <typename T>
  void Number(const char* key, T& out, double lo, double hi) {
    const json* v = Find(key);
    if (!v->is_number()) Fail(key, "expected a number");
    const double d = v->get<double>();
    // Both ends of the range are allowed. The test is written as a negation so that a NaN, which
    // fails each comparison, would be refused too.
    if (!(d >= lo && d <= hi)) Fail(key, fmt::format("{} is outside {} .. {}", d, lo, hi));
    if constexpr (std::is_integral_v<T>) {
      // The range test has to come first: converting a double that does not fit a long long is
      // undefined. 2.0 passes here, 1.5 does not.
      if (d != static_cast<double>(static_cast<long long>(d))) Fail(key, "expected a whole number");
    }
    out = static_cast<T>(d);
  }
  template <std::size_t N>
  void Numbers(const char* key, std::array<float, N>& out, double lo, double hi) {
    // The list must have exactly N entries, and a bad entry is named by its index. A throw halfway
    // leaves out partly filled, which does no harm because ReadCar's settings are then dropped.
    const json* v = Find(key);
    if (!v->is_array() || v->size() != N) Fail(key, fmt::format("expected a list of {} numbers", N));
    for (std::size_t i = 0; i < N; ++i) {
      const json& e = (*v)[i];
      if (!e.is_number() || !(e.get<double>() >= lo && e.get<double>() <= hi)) {
        Fail(key, fmt::format("expected a number in {} .. {}", lo, hi), fmt::format("[{}]", i));
      }
      out[i] = e.get<float>();
    }
  }
  void Text(const char* key, std::string& out) {
    const json* v = Find(key);
    if (!v->is_string() || v->get<std::string>().empty()) Fail(key, "expected a non-empty text");
    out = v->get<std::string>();
  }
  void Flag(const char* key, bool& out) {
    const json* v = Find(key);
    if (!v->is_boolean()) Fail(key, "expected true or false");
    out = v->get<bool>();
  }
  void Traction(const char* key, TipoTraccion& out) {
    // Going through an int lets Number refuse 3 or 1.5 before the value becomes an enum.
    int t = 0;
    Number(key, t, 0, 2);
    out = static_cast<TipoTraccion>(t);
  }
  void Friction(const char* key, FrictionCurve& f) {
    const json* v = Find(key);
    if (!v->is_object()) Fail(key, "expected an object");
    // The nested reader carries the longer path, so its faults read "forward_friction.stiffness".
    // It also has its own set of read keys: the outer reader knows the curve as one key, and a
    // misspelt key inside it is found by the inner NothingElse.
    std::vector<std::string> path = prefix_;
    path.push_back(key);
    Reader r(*v, origin_, std::move(path));
    r.Number("extremum_slip", f.extremum_slip, 0.001, 10);
    r.Number("extremum_value", f.extremum_value, 0.0, 5);
    r.Number("asymptote_slip", f.asymptote_slip, 0.001, 20);
    r.Number("asymptote_value", f.asymptote_value, 0.0, 5);
    r.Number("stiffness", f.stiffness, 0.0, 10);
    // Needs both slips, so it follows their reads. Equal slips are refused too, which the ranges
    // alone would let through.
    if (f.asymptote_slip <= f.extremum_slip) r.Fail("asymptote_slip", "must be larger than extremum_slip");
    r.NothingElse();
  }
  // Every key of the object has been read.
  void NothingElse() const {
    // Must come after the last read of the object, since a valid key not yet asked for would be
    // reported as unknown.
    for (auto it = j_.begin(); it != j_.end(); ++it) {
      if (read_.count(it.key()) == 0) Fail(it.key(), "not a car setting");
    }
  }
  // Does not return, so the code after a failed check can rely on the value having the right type
  // and range.
  [[noreturn]] void Fail(const std::string& key, const std::string& why, const std::string& index = "") const {
    std::vector<std::string> path = prefix_;
    path.push_back(key);
    throw FieldError(fmt::format("{}: {}", origin_.Place(path, index), why));
  }

 private:
  // Marks the key as read and returns a pointer into the object, never null: a missing key throws.
  // A new setting that is read through here is thereby also known to NothingElse.
  const json* Find(const char* key) {
    auto it = j_.find(key);
    if (it == j_.end()) Fail(key, "missing");
    read_.insert(key);
    return &*it;
  }
  const json& j_;
  const Origin& origin_;
  std::vector<std::string> prefix_;
  std::set<std::string> read_;
};

// A new field of CarSettings needs its line here, before NothingElse, or the file's key for it is
// refused. Checks that compare two fields stand after both have been read.
CarSettings ReadCar(const json& j, const Origin& origin) {
  CarSettings c;
  Reader r(j, origin);
  r.Text("name", c.name);
  r.Traction("traction", c.traction);
  r.Number("mass", c.mass, 100, 5000);
  r.Numbers("body_size", c.body_size, 0.2, 10);
  r.Number("body_height", c.body_height, 0, 2);
  r.Number("track_half", c.track_half, 0.2, 2);
  r.Number("front_z", c.front_z, -5, 5);
  r.Number("rear_z", c.rear_z, -5, 5);
  // Forward is +z, so a front axle at 1.2 and a rear one at -1.3 pass; axles at the same place do
  // not.
  if (c.rear_z >= c.front_z) r.Fail("rear_z", "must be behind front_z");
  r.Number("wheel_height", c.wheel_height, -1, 2);
  r.Number("wheel_radius", c.wheel_radius, 0.1, 1.5);
  r.Number("wheel_mass", c.wheel_mass, 1, 200);
  r.Number("suspension_distance", c.suspension_distance, 0.01, 1.5);
  r.Number("spring", c.spring, 100, 1e6);
  r.Number("damper", c.damper, 0, 1e5);
  r.Number("target_position", c.target_position, 0, 1);
  r.Friction("forward_friction", c.forward_friction);
  r.Friction("sideways_friction", c.sideways_friction);
  r.Number("engine_torque", c.engine_torque, 1, 1e5);
  r.Numbers("gear_ratios", c.gear_ratios, 0.001, 100);
  r.Number("steer_angle", c.steer_angle, 1, 80);
  r.Number("steer_reduction_speed", c.steer_reduction_speed, 0, 200);
  r.Number("drag_divisor", c.drag_divisor, 1, 1e5);
  r.Number("counter_steer_divisor", c.counter_steer_divisor, 0.1, 100);
  r.Number("centre_of_mass_height", c.centre_of_mass_height, -2, 3);
  r.Number("slippery_sideways_factor", c.slippery_sideways_factor, 0, 2);
  r.Number("slippery_forward_factor", c.slippery_forward_factor, 0, 2);
  r.Number("skid_sideways_slip", c.skid_sideways_slip, 0, 10);
  r.Number("min_brake", c.min_brake, 0, 100);
  r.Number("max_brake", c.max_brake, 0, 100);
  // Equal limits are allowed here and for the sensitivities below, giving a constant value.
  if (c.max_brake < c.min_brake) r.Fail("max_brake", "is below min_brake");
  r.Number("min_sensitivity", c.min_sensitivity, 0, 100);
  r.Number("max_sensitivity", c.max_sensitivity, 0, 100);
  if (c.max_sensitivity < c.min_sensitivity) r.Fail("max_sensitivity", "is below min_sensitivity");
  r.Flag("steering_assist", c.steering_assist);
  r.NothingElse();
  return c;
}

// For example, a mass missing from the base gives the same text for each car that does not set its
// own, up to 18 times.
void AddError(std::vector<std::string>& errors, const std::string& e) {
  // A fault of the base block is every car's: say it once.
  if (std::find(errors.begin(), errors.end(), e) == errors.end()) errors.push_back(e);
}

// The entries stay in the list, so its size and the meaning of an index do not change.
void LeaveOut(std::vector<CarEntry>& list, const std::string& why) {
  for (CarEntry& e : list) {
    e.settings.reset();
    e.error = why;
  }
}

// The caller has already sized the output list, and that size is the number of cars expected. A
// wrong count rejects the whole list; a fault inside a car rejects that car.
void ReadList(const json& root, const json& base, const char* key, const std::string& source, std::vector<CarEntry>& out,
              std::vector<std::string>& errors) {
  auto it = root.find(key);
  std::string list_error;
  if (it == root.end() || !it->is_array()) {
    list_error = fmt::format("{}: {}: expected a list of {} cars", source, key, out.size());
  } else if (it->size() != out.size()) {
    list_error = fmt::format("{}: {}: expected {} cars, found {}", source, key, out.size(), it->size());
  }
  if (!list_error.empty()) {
    // Which car is which is unknown: none of the list is used.
    AddError(errors, list_error);
    LeaveOut(out, list_error);
    return;
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    const json& own = (*it)[i];
    const Origin origin{source, fmt::format("{}[{}]", key, i), own};
    try {
      // Has to be tested before the merge: a patch that is not an object would replace the whole
      // base instead of being laid over it.
      if (!own.is_object()) throw FieldError(fmt::format("{}: {}: expected an object", source, origin.car));
      json merged = base;
      // Objects merge key by key and lists are replaced whole, so a car may change just
      // "stiffness" within a curve but must give all its gear ratios. A null removes the base's
      // value; the field is then "missing", and blamed on the car because its block has the key.
      merged.merge_patch(own);
      // The assignment happens only if ReadCar returns, so a faulty car keeps its settings empty.
      out[i].settings = ReadCar(merged, origin);
    } catch (const FieldError& e) {
      out[i].error = e.what();
      AddError(errors, e.what());
    }
  }
}

// The path of the value the parser is reading, e.g. "player[3].gear_ratios[2]",
// so that an error raised in the middle of the text names its field.
class ParsePath {
 public:
  bool Event(json::parse_event_t event, const json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        // Tested before the push, so the stack never holds more than kMaxJsonDepth levels. The
        // throw leaves the parser, and ParseCarCatalogue catches it.
        if (levels_.size() >= kMaxJsonDepth) throw JsonTooDeep();
        levels_.push_back({event == json::parse_event_t::array_start, "", 0});
        break;
      case json::parse_event_t::key: levels_.back().key = parsed.get<std::string>(); break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        // The closed object or list was itself one value of its parent. The pop comes first so
        // that Next advances the parent's index and not the closed list's own.
        levels_.pop_back();
        Next();
        break;
      case json::parse_event_t::value: Next(); break;
    }
    // True tells the parser to keep the value; this callback follows the text and filters nothing.
    return true;
  }
  std::string Path() const {
    // Levels run from the outside in: key "player", index 3, key "gear_ratios", index 2 give
    // "player[3].gear_ratios[2]". An object whose first key has not been read yet adds nothing.
    std::string s;
    for (const Level& l : levels_) {
      if (l.array) s += fmt::format("[{}]", l.index);
      else if (!l.key.empty()) s += (s.empty() ? "" : ".") + Escaped(l.key);
    }
    return ShortFieldPath(s);
  }

 private:
  struct Level {
    bool array;
    std::string key;      // of the value being read, in an object
    std::size_t index;    // of the value being read, in a list
  };
  void Next() {
    // Only lists count their values; in an object the next key event names the next value.
    if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
  }
  std::vector<Level> levels_;
};

// The library's own words, without its error code and position.
std::string Reason(const json::exception& e) {
  std::string s = e.what();
  if (const auto p = s.find("] "); p != std::string::npos) s = s.substr(p + 2);
  if (s.rfind("parse error", 0) == 0) {
    if (const auto p = s.find(": "); p != std::string::npos) s = s.substr(p + 2);
  }
  // The library quotes the token it stopped on, which may be the rest of the file.
  return Escaped(s, kReasonMax);
}

}  // namespace

CarCatalogueLoad ParseCarCatalogue(const std::string& text, const std::string& source_name) {
  CarCatalogueLoad out;
  // Sized before anything can fail, so that each way out returns the full 14 and 4 entries.
  out.cars.player.resize(kPlayerCount);
  out.cars.ai.resize(kAiCount);
  // Gives each entry the same reason, so that asking for any car later explains what is wrong with
  // the file.
  auto fail_all = [&](const std::string& why) {
    out.errors.push_back(why);
    LeaveOut(out.cars.player, why);
    LeaveOut(out.cars.ai, why);
    return out;
  };
  // Declared outside the try so that the handlers can still ask where the parser stopped.
  ParsePath path;
  json root;
  try {
    root = json::parse(text, [&path](int, json::parse_event_t event, json& parsed) { return path.Event(event, parsed); });
  } catch (const JsonTooDeep& e) {
    return fail_all(fmt::format("{}: {}: {}", source_name, path.Path(), e.what()));
  } catch (const json::parse_error& e) {
    // e.byte counts from 1 and points at the character the parser stopped on.
    const std::size_t at = std::min(e.byte > 0 ? e.byte - 1 : 0, text.size());
    const std::size_t line_start = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
    const std::size_t column = line_start == std::string::npos ? at + 1 : at - line_start;
    const std::string field = path.Path();
    return fail_all(fmt::format("{}:{}:{}: not valid JSON{}: {}", source_name, line, column,
                                field.empty() ? "" : " (in " + field + ")", Reason(e)));
  } catch (const json::exception& e) {
    // A number too large for a double and the like: the library stops mid-text.
    const std::string field = path.Path();
    return fail_all(fmt::format("{}: {}: {}", source_name, field.empty() ? "the file" : field, Reason(e)));
  }
  if (!root.is_object()) return fail_all(source_name + ": expected an object at the top");
  // Without a "base" the cars are laid over an empty object, and each must then give all its
  // fields.
  const json base = root.value("base", json::object());
  if (!base.is_object()) return fail_all(source_name + ": base: expected an object");
  // An unknown part is reported but leaves no car out.
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (it.key() != "base" && it.key() != "player" && it.key() != "ai") {
      AddError(out.errors, fmt::format("{}: {}: not a part of the car file (base, player, ai)", source_name, it.key()));
    }
  }
  ReadList(root, base, "player", source_name, out.cars.player, out.errors);
  ReadList(root, base, "ai", source_name, out.cars.ai, out.errors);
  return out;
}

CarCatalogueLoad LoadCarCatalogue(const std::string& path) {
  std::string text;
  // An empty answer means the text was read; otherwise it is the reason, which goes to all the
  // cars.
  const std::string why = ReadDataFile(path, kMaxCarFileBytes, text);
  if (!why.empty()) {
    CarCatalogueLoad out;
    out.cars.player.resize(kPlayerCount);
    out.cars.ai.resize(kAiCount);
    out.errors.push_back(why);
    LeaveOut(out.cars.player, why);
    LeaveOut(out.cars.ai, why);
    return out;
  }
  return ParseCarCatalogue(text, path);
}

namespace {

CarCatalogue& Catalogue() {
  // Loaded on the first call, by whichever function needs it first. A file with faults still
  // yields a catalogue, with the faulty cars left out.
  static CarCatalogue cars = [] {
    CarCatalogueLoad load = LoadCarCatalogue(ContentPath("cars/cars.json"));
    for (const std::string& e : load.errors) LogError("car data: {}", e);
    return load.cars;
  }();
  return cars;
}

}  // namespace

const CarCatalogue& GameCars() { return Catalogue(); }

// If nothing has used the catalogue yet, this loads and logs the game's file before replacing it.
// References handed out earlier by GamePlayerCar or GameAiCar must not be used afterwards.
void SetGameCars(CarCatalogue cars) { Catalogue() = std::move(cars); }

namespace {

const CarSettings& Usable(const std::vector<CarEntry>& list, int index, const char* what) {
  // The negative test comes before the cast, which would turn -1 into a huge index. Asking for
  // player car 14 gives "car 14 does not exist (0-13)".
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
    throw CarUnavailable(fmt::format("{} {} does not exist (0-{})", what, index, list.size() - 1));
  }
  const CarEntry& e = list[static_cast<std::size_t>(index)];
  if (!e.settings) throw CarUnavailable(fmt::format("{} {} cannot be built: {}", what, index, e.error));
  return *e.settings;
}

}  // namespace

const CarSettings& GamePlayerCar(int index) { return Usable(GameCars().player, index, "car"); }
const CarSettings& GameAiCar(int index) { return Usable(GameCars().ai, index, "opponent car"); }

std::string PlayerCarProblem(int index) {
  try {
    // Asks the same lookup that building the car uses, so the reason returned is the very text
    // that building would throw.
    GamePlayerCar(index);
    return "";
  } catch (const CarUnavailable& e) {
    return e.what();
  }
}

}  // namespace rc
