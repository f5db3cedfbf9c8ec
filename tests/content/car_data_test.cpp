// The car data file and its loader.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/cars/car_data.h"
#include "content/content_path.h"

namespace rc {
namespace {

TEST(CarData, TheGameFileLoadsWithEveryCar) {
  const CarCatalogueLoad load = LoadCarCatalogue(ContentPath("cars/cars.json"));
  ASSERT_EQ(load.error, "");
  ASSERT_EQ(load.cars.player.size(), 14u);
  ASSERT_EQ(load.cars.ai.size(), 4u);
  // Car 0 is the slowest and the torque grows along the line-up.
  for (std::size_t i = 1; i < load.cars.player.size(); ++i) {
    EXPECT_GT(load.cars.player[i].engine_torque, load.cars.player[i - 1].engine_torque) << "car " << i;
  }
  for (const CarSettings& c : load.cars.player) {
    for (std::size_t g = 1; g < c.gear_ratios.size(); ++g) EXPECT_GT(c.gear_ratios[g], c.gear_ratios[g - 1]) << c.name;
  }
}

// Edits the game's own file and expects the error to name file and field:
// wrong types, values out of range, misspelt fields.
TEST(CarData, ErrorsNameTheFileAndTheField) {
  const CarCatalogueLoad good = LoadCarCatalogue(ContentPath("cars/cars.json"));
  ASSERT_EQ(good.error, "");
  std::ifstream in(ContentPath("cars/cars.json"));
  const nlohmann::json original = nlohmann::json::parse(in);

  struct Case {
    const char* what;
    void (*edit)(nlohmann::json&);
    const char* expected;  // part of the error
  };
  const Case cases[] = {
      {"missing field", [](nlohmann::json& j) { j["base"].erase("steer_angle"); }, "f.json: player[0].steer_angle: missing"},
      {"wrong type", [](nlohmann::json& j) { j["player"][3]["mass"] = "heavy"; }, "player[3].mass: expected a number"},
      {"out of range", [](nlohmann::json& j) { j["player"][13]["engine_torque"] = -5; }, "player[13].engine_torque"},
      {"short gear list", [](nlohmann::json& j) { j["base"]["gear_ratios"] = {1, 2}; }, "gear_ratios: expected a list of 7"},
      {"bad gear entry",
       [](nlohmann::json& j) {
         j["ai"][2]["gear_ratios"] = j["base"]["gear_ratios"];
         j["ai"][2]["gear_ratios"][4] = 0;
       },
       "ai[2].gear_ratios[4]"},
      {"thirteen cars", [](nlohmann::json& j) { j["player"].erase(0); }, "player: expected 14 cars, found 13"},
      {"friction order", [](nlohmann::json& j) { j["base"]["sideways_friction"]["asymptote_slip"] = 0.01; },
       "sideways_friction.asymptote_slip"},
      {"fractional steer angle", [](nlohmann::json& j) { j["player"][1]["steer_angle"] = 30.5; }, "player[1].steer_angle: expected a whole"},
      {"rear ahead of front", [](nlohmann::json& j) { j["player"][2]["rear_z"] = 2.0; }, "player[2].rear_z"},
      {"flag as text", [](nlohmann::json& j) { j["player"][4]["steering_assist"] = "yes"; },
       "f.json: player[4].steering_assist: expected true or false"},
      {"no such traction", [](nlohmann::json& j) { j["ai"][0]["traction"] = 3; }, "f.json: ai[0].traction: 3 is outside 0 .. 2"},
      {"curve value as text", [](nlohmann::json& j) { j["base"]["forward_friction"]["stiffness"] = "1"; },
       "f.json: player[0].forward_friction.stiffness: expected a number"},
      {"curve value out of range", [](nlohmann::json& j) { j["player"][6]["sideways_friction"] = {{"extremum_value", 9}}; },
       "f.json: player[6].sideways_friction.extremum_value: 9 is outside"},
      {"empty name", [](nlohmann::json& j) { j["player"][7]["name"] = ""; }, "f.json: player[7].name: expected a non-empty text"},
      {"gear list as a number", [](nlohmann::json& j) { j["player"][8]["gear_ratios"] = 1.2; },
       "f.json: player[8].gear_ratios: expected a list of 7 numbers"},
      {"misspelt field", [](nlohmann::json& j) { j["player"][9]["engine_torq"] = 900; },
       "f.json: player[9].engine_torq: not a car setting"},
      {"misspelt curve field", [](nlohmann::json& j) { j["base"]["forward_friction"]["stifness"] = 1; },
       "f.json: player[0].forward_friction.stifness: not a car setting"},
      {"brake range upside down", [](nlohmann::json& j) { j["player"][10]["max_brake"] = 0.5; },
       "f.json: player[10].max_brake: is below min_brake"},
  };
  for (const Case& c : cases) {
    nlohmann::json j = original;
    c.edit(j);
    const CarCatalogueLoad load = ParseCarCatalogue(j.dump(), "f.json");
    EXPECT_NE(load.error.find(c.expected), std::string::npos) << c.what << ": " << load.error;
    EXPECT_TRUE(load.cars.player.empty()) << c.what;
  }
  const CarCatalogueLoad broken = ParseCarCatalogue("{ \"base\": [", "f.json");
  EXPECT_NE(broken.error.find("f.json: not valid JSON"), std::string::npos) << broken.error;
  EXPECT_NE(LoadCarCatalogue("/no/such/cars.json").error.find("/no/such/cars.json"), std::string::npos);
}

}  // namespace
}  // namespace rc
