#include "content/cars/car_data.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "content/content_path.h"
#include "platform/log.h"

namespace rc {
namespace {

using nlohmann::json;

struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Reader {
 public:
  Reader(const json& j, std::string where) : j_(j), where_(std::move(where)) {}

  template <typename T>
  void Number(const char* key, T& out, double lo, double hi) {
    const json* v = Find(key);
    if (!v->is_number()) Fail(key, "expected a number");
    const double d = v->get<double>();
    if (!(d >= lo && d <= hi)) Fail(key, fmt::format("{} is outside {} .. {}", d, lo, hi));
    if constexpr (std::is_integral_v<T>) {
      if (d != static_cast<double>(static_cast<long long>(d))) Fail(key, "expected a whole number");
    }
    out = static_cast<T>(d);
  }
  template <std::size_t N>
  void Numbers(const char* key, std::array<float, N>& out, double lo, double hi) {
    const json* v = Find(key);
    if (!v->is_array() || v->size() != N) Fail(key, fmt::format("expected a list of {} numbers", N));
    for (std::size_t i = 0; i < N; ++i) {
      const json& e = (*v)[i];
      if (!e.is_number() || !(e.get<double>() >= lo && e.get<double>() <= hi)) {
        Fail(fmt::format("{}[{}]", key, i).c_str(), fmt::format("expected a number in {} .. {}", lo, hi));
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
    int t = 0;
    Number(key, t, 0, 2);
    out = static_cast<TipoTraccion>(t);
  }
  void Friction(const char* key, FrictionCurve& f) {
    const json* v = Find(key);
    if (!v->is_object()) Fail(key, "expected an object");
    Reader r(*v, where_ + "." + key);
    r.Number("extremum_slip", f.extremum_slip, 0.001, 10);
    r.Number("extremum_value", f.extremum_value, 0.0, 5);
    r.Number("asymptote_slip", f.asymptote_slip, 0.001, 20);
    r.Number("asymptote_value", f.asymptote_value, 0.0, 5);
    r.Number("stiffness", f.stiffness, 0.0, 10);
    if (f.asymptote_slip <= f.extremum_slip) r.Fail("asymptote_slip", "must be larger than extremum_slip");
    r.NothingElse();
  }
  // Every key of the object has been read.
  void NothingElse() const {
    for (auto it = j_.begin(); it != j_.end(); ++it) {
      if (read_.count(it.key()) == 0) Fail(it.key().c_str(), "not a car setting");
    }
  }
  [[noreturn]] void Fail(const char* key, const std::string& why) const {
    throw FieldError(fmt::format("{}.{}: {}", where_, key, why));
  }

 private:
  const json* Find(const char* key) {
    auto it = j_.find(key);
    if (it == j_.end()) Fail(key, "missing");
    read_.insert(key);
    return &*it;
  }
  const json& j_;
  std::string where_;
  std::set<std::string> read_;
};

CarSettings ReadCar(const json& j, const std::string& where) {
  CarSettings c;
  Reader r(j, where);
  r.Text("name", c.name);
  r.Traction("traction", c.traction);
  r.Number("mass", c.mass, 100, 5000);
  r.Numbers("body_size", c.body_size, 0.2, 10);
  r.Number("body_height", c.body_height, 0, 2);
  r.Number("track_half", c.track_half, 0.2, 2);
  r.Number("front_z", c.front_z, -5, 5);
  r.Number("rear_z", c.rear_z, -5, 5);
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
  if (c.max_brake < c.min_brake) r.Fail("max_brake", "is below min_brake");
  r.Number("min_sensitivity", c.min_sensitivity, 0, 100);
  r.Number("max_sensitivity", c.max_sensitivity, 0, 100);
  if (c.max_sensitivity < c.min_sensitivity) r.Fail("max_sensitivity", "is below min_sensitivity");
  r.Flag("steering_assist", c.steering_assist);
  r.NothingElse();
  return c;
}

std::vector<CarSettings> ReadList(const json& root, const json& base, const char* key, std::size_t count,
                                  const std::string& source) {
  auto it = root.find(key);
  if (it == root.end() || !it->is_array()) throw FieldError(fmt::format("{}: {}: expected a list of cars", source, key));
  if (it->size() != count) {
    throw FieldError(fmt::format("{}: {}: expected {} cars, found {}", source, key, count, it->size()));
  }
  std::vector<CarSettings> cars;
  for (std::size_t i = 0; i < it->size(); ++i) {
    const json& own = (*it)[i];
    const std::string where = fmt::format("{}: {}[{}]", source, key, i);
    if (!own.is_object()) throw FieldError(where + ": expected an object");
    json merged = base;
    merged.merge_patch(own);
    cars.push_back(ReadCar(merged, where));
  }
  return cars;
}

}  // namespace

CarCatalogueLoad ParseCarCatalogue(const std::string& text, const std::string& source_name) {
  CarCatalogueLoad out;
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    out.error = fmt::format("{}: not valid JSON: {}", source_name, e.what());
    return out;
  }
  try {
    if (!root.is_object()) throw FieldError(source_name + ": expected an object at the top");
    const json base = root.value("base", json::object());
    if (!base.is_object()) throw FieldError(source_name + ": base: expected an object");
    out.cars.player = ReadList(root, base, "player", 14, source_name);
    out.cars.ai = ReadList(root, base, "ai", 4, source_name);
  } catch (const FieldError& e) {
    out.cars = {};
    out.error = e.what();
  }
  return out;
}

CarCatalogueLoad LoadCarCatalogue(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return CarCatalogueLoad{{}, fmt::format("{}: cannot be read", path)};
  std::ostringstream s;
  s << in.rdbuf();
  return ParseCarCatalogue(s.str(), path);
}

const CarCatalogue& GameCars() {
  static const CarCatalogue cars = [] {
    const std::string path = ContentPath("cars/cars.json");
    CarCatalogueLoad load = LoadCarCatalogue(path);
    if (!load.error.empty()) {
      // The game cannot race without cars: say exactly what is wrong.
      LogError("car data: {}", load.error);
      throw std::runtime_error("car data: " + load.error);
    }
    return load.cars;
  }();
  return cars;
}

}  // namespace rc
