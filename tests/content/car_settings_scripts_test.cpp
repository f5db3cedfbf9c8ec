// A car's settings reach its scripts in one place, and a car built from the
// default settings is the car that the scripts' own defaults describe.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ai/control_coche_ia.h"
#include "ai/parametros_coche_ia.h"
#include "content/cars/car_data.h"
#include "content/cars/car_settings_scripts.h"
#include "content/content_path.h"
#include "vehicle/parametros_coche.h"

namespace rc {
namespace {

// Settings whose every value that the wheels and scripts read differs from
// the defaults and from each other, so that a field filled from the wrong
// setting shows.
CarSettings Distinct() {
  CarSettings c;
  c.name = "Prueba";
  c.traction = TipoTraccion::Trasera;
  c.engine_torque = 777.0f;
  c.gear_ratios = {0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 2.0f, 3.0f};
  c.drag_divisor = 250.0f;
  c.centre_of_mass_height = -0.1f;
  c.suspension_distance = 0.31f;
  c.wheel_radius = 0.36f;
  c.wheel_mass = 17.0f;
  c.spring = 30500.0f;
  c.damper = 4100.0f;
  c.target_position = 0.45f;
  c.forward_friction = {0.3f, 1.7f, 0.9f, 1.4f, 0.95f};
  c.sideways_friction = {0.22f, 1.25f, 0.65f, 0.85f, 0.9f};
  c.slippery_sideways_factor = 0.61f;
  c.slippery_forward_factor = 0.72f;
  c.skid_sideways_slip = 0.33f;
  c.steer_angle = 27;
  c.steer_reduction_speed = 9;
  c.counter_steer_divisor = 4.5f;
  c.steering_assist = false;
  c.min_brake = 0.8f;
  c.max_brake = 1.9f;
  c.min_sensitivity = 1.25f;
  c.max_sensitivity = 6.0f;
  return c;
}

// The player's parameter set holds the same car as `c` in every field that
// the settings decide (the driver settings at their defaults).
void ExpectPlayerCar(const ParametrosCoche& p, const CarSettings& c) {
  EXPECT_EQ(p.tipo_traccion, c.traction);
  EXPECT_EQ(p.engine_torque, c.engine_torque);
  EXPECT_EQ(p.max_input_frenos, c.max_brake);
  EXPECT_EQ(p.min_input_frenos, c.min_brake);
  EXPECT_FLOAT_EQ(p.input_frenos, (c.max_brake + c.min_brake) / 1.5f);
  EXPECT_EQ(p.max_sensibilidad_controles, c.max_sensitivity);
  EXPECT_EQ(p.min_sensibilidad_controles, c.min_sensitivity);
  EXPECT_FLOAT_EQ(p.sensibilidad_controles, (c.max_sensitivity + c.min_sensitivity) * 0.5f);
  EXPECT_EQ(p.ayuda_direccion, c.steering_assist);
  EXPECT_EQ(p.angulo_giro, c.steer_angle);
  EXPECT_EQ(p.velocidad_comienzo_reduccion_giro, c.steer_reduction_speed);
  EXPECT_EQ(p.divisor_drag, c.drag_divisor);
  EXPECT_EQ(p.divisor_enderezar_direccion, c.counter_steer_divisor);
  EXPECT_EQ(p.centro_de_masa, c.centre_of_mass_height);
  EXPECT_EQ(p.altura_suspension, c.suspension_distance);
  EXPECT_EQ(p.factor_stiffness_friccion_lateral_superficies_deslizantes, c.slippery_sideways_factor);
  EXPECT_EQ(p.factor_stiffness_friccion_frontal_superficies_deslizantes, c.slippery_forward_factor);
  EXPECT_EQ(p.sideways_slip_minimo_derrape, c.skid_sideways_slip);
  EXPECT_EQ(p.array_gear_ratio, std::vector<float>(c.gear_ratios.begin(), c.gear_ratios.end()));
  EXPECT_TRUE(p.curva_de_friccion.CurvaFrontal() == c.forward_friction);
  EXPECT_TRUE(p.curva_de_friccion.CurvaLateral() == c.sideways_friction);
}

void ExpectOpponent(const ParametrosCocheIA& p, const ControlCocheIA& control, const CarSettings& c) {
  EXPECT_EQ(p.sideways_slip_minimo_derrape, c.skid_sideways_slip);
  EXPECT_EQ(p.altura_suspension, c.suspension_distance);
  EXPECT_TRUE(p.curva_de_friccion.CurvaFrontal() == c.forward_friction);
  EXPECT_TRUE(p.curva_de_friccion.CurvaLateral() == c.sideways_friction);
  EXPECT_EQ(control.array_marchas, std::vector<float>(c.gear_ratios.begin(), c.gear_ratios.end()));
  EXPECT_EQ(control.divisor_drag, c.drag_divisor);
  EXPECT_EQ(control.altura_centro_de_masa, c.centre_of_mass_height);
}

TEST(CarSettingsScripts, EveryFieldComesFromItsOwnSetting) {
  const CarSettings c = Distinct();
  ParametrosCoche p;
  ApplyCarSettings(p, c);
  ExpectPlayerCar(p, c);

  ParametrosCocheIA pia;
  ControlCocheIA control;
  ApplyCarSettings(pia, c);
  ApplyCarSettings(control, c);
  ExpectOpponent(pia, control, c);
  EXPECT_EQ(control.engine_torque, 0) << "the race set-up gives an opponent its torque";

  Wheel w;
  ApplyCarSettings(w, c);
  EXPECT_TRUE(w.forward_friction == c.forward_friction);
  EXPECT_TRUE(w.sideways_friction == c.sideways_friction);
  EXPECT_EQ(w.suspension_distance, c.suspension_distance);
  EXPECT_EQ(w.radius, c.wheel_radius);
  EXPECT_EQ(w.mass, c.wheel_mass);
  EXPECT_EQ(w.spring, c.spring);
  EXPECT_EQ(w.damper, c.damper);
  EXPECT_EQ(w.target_position, c.target_position);
}

// The scripts' own defaults are the default settings, not a second set.
TEST(CarSettingsScripts, ScriptsStartAsTheDefaultCar) {
  const ParametrosCoche p;
  ExpectPlayerCar(p, kDefaultCarSettings);
  const ParametrosCocheIA pia;
  const ControlCocheIA control;
  ExpectOpponent(pia, control, kDefaultCarSettings);
}

// A car of the data file that lists nothing of its own is the default car:
// the file's base and the code's defaults are one set of values.
TEST(CarSettingsScripts, TheDataFileBaseIsTheDefaultCar) {
  std::ifstream in(ContentPath("cars/cars.json"));
  nlohmann::json j = nlohmann::json::parse(in);
  for (auto& car : j["player"]) car = {{"name", "Base"}};
  for (auto& car : j["ai"]) car = {{"name", "Base"}};
  const CarCatalogueLoad load = ParseCarCatalogue(j.dump(), "cars.json");
  ASSERT_TRUE(load.errors.empty()) << load.errors.front();
  CarSettings expected = kDefaultCarSettings;
  expected.name = "Base";
  EXPECT_TRUE(*load.cars.player.at(0).settings == expected);
  EXPECT_TRUE(*load.cars.ai.at(3).settings == expected);
}

TEST(CurvaDeFriccion, GoesToAndFromTheWheelsCurvesUnchanged) {
  const FrictionCurve frontal{0.3f, 1.7f, 0.9f, 1.4f, 0.95f};
  const FrictionCurve lateral{0.22f, 1.25f, 0.65f, 0.85f, 0.9f};
  const CurvaDeFriccion c = CurvaDeFriccion::DesdeCurvas(frontal, lateral);
  EXPECT_EQ(c.forward_friction_extremum_value, 1.7f);
  EXPECT_EQ(c.forward_friction_stiffness_factor, 0.95f);
  EXPECT_EQ(c.sideways_friction_extremum_slip, 0.22f);
  EXPECT_EQ(c.sideways_friction_asymptote_value, 0.85f);
  EXPECT_TRUE(c.CurvaFrontal() == frontal);
  EXPECT_TRUE(c.CurvaLateral() == lateral);
}

}  // namespace
}  // namespace rc
