// The car data file and its loader.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/cars/car_data.h"
#include "content/content_path.h"

namespace rc {
namespace {

// The tests pass car files, whole or damaged, through the loader and check two results together:
// the list of errors and how many cars still have settings. A car that is left out keeps its place
// in the catalogue, without settings but with the error that explains it, and this count tells
// such entries from usable ones. The last test goes one step further and installs a damaged
// catalogue as the game's own, to see what callers who ask for a car are told.
int Usable(const CarCatalogue& cars) {
  int n = 0;
  for (const CarEntry& e : cars.player) n += e.settings ? 1 : 0;
  for (const CarEntry& e : cars.ai) n += e.settings ? 1 : 0;
  return n;
}

// An empty list gives an empty text, so comparing with "" checks for no errors and prints every
// message when there are some.
std::string All(const std::vector<std::string>& errors) {
  std::string s;
  for (const std::string& e : errors) s += e + "\n";
  return s;
}

TEST(CarData, TheGameFileLoadsWithEveryCar) {
  const CarCatalogueLoad load = LoadCarCatalogue(ContentPath("cars/cars.json"));
  ASSERT_EQ(All(load.errors), "");
  ASSERT_EQ(load.cars.player.size(), 14u);
  ASSERT_EQ(load.cars.ai.size(), 4u);
  // This must stop the test on failure, because the loops below dereference the settings of each
  // player car, which is undefined for an empty optional.
  ASSERT_EQ(Usable(load.cars), 18);
  // Car 0 is the slowest and the torque grows along the line-up.
  for (std::size_t i = 1; i < load.cars.player.size(); ++i) {
    EXPECT_GT(load.cars.player[i].settings->engine_torque, load.cars.player[i - 1].settings->engine_torque) << "car " << i;
  }
  for (const CarEntry& e : load.cars.player) {
    const CarSettings& c = *e.settings;
    // Each ratio is compared with the one before it, so the list must rise strictly; two equal
    // neighbours fail.
    for (std::size_t g = 1; g < c.gear_ratios.size(); ++g) EXPECT_GT(c.gear_ratios[g], c.gear_ratios[g - 1]) << c.name;
  }
}

// Edits the game's own file and expects the error to name file and field,
// blamed on the block that holds the fault (the car's own or the base), and
// only the cars the fault touches to be left out. A text value starting with
// '@' is written into the file raw, for numbers the library cannot hold.
TEST(CarData, ErrorsNameTheFileAndTheFieldAndLeaveOutOnlyTheirCars) {
  std::ifstream in(ContentPath("cars/cars.json"));
  const nlohmann::json original = nlohmann::json::parse(in);

  struct Case {
    const char* what;
    // A plain function pointer takes only lambdas without captures, so an edit can work on nothing
    // but the document it is given.
    void (*edit)(nlohmann::json&);
    const char* expected;  // part of the error
    int usable;            // cars of the 18 still usable
  };
  const Case cases[] = {
      {"missing field", [](nlohmann::json& j) { j["base"].erase("steer_angle"); }, "f.json: base.steer_angle: missing", 0},
      {"removed by the car", [](nlohmann::json& j) { j["player"][12]["mass"] = nullptr; }, "f.json: player[12].mass: missing", 17},
      {"wrong type", [](nlohmann::json& j) { j["player"][3]["mass"] = "heavy"; }, "f.json: player[3].mass: expected a number", 17},
      {"wrong type in base", [](nlohmann::json& j) { j["base"]["wheel_mass"] = "x"; }, "f.json: base.wheel_mass: expected a number", 0},
      {"out of range", [](nlohmann::json& j) { j["player"][13]["engine_torque"] = -5; }, "f.json: player[13].engine_torque: -5 is outside", 17},
      {"short gear list in base", [](nlohmann::json& j) { j["base"]["gear_ratios"] = {1, 2}; },
       "f.json: base.gear_ratios: expected a list of 7", 0},
      {"bad gear entry",
       [](nlohmann::json& j) {
         // The base list is copied in first so that only entry 4 is wrong. On a car with no list
         // of its own, writing to [4] would create one of five entries, and the error would be
         // about its length.
         j["ai"][2]["gear_ratios"] = j["base"]["gear_ratios"];
         j["ai"][2]["gear_ratios"][4] = 0;
       },
       "f.json: ai[2].gear_ratios[4]: expected a number in", 17},
      {"bad gear entry in base", [](nlohmann::json& j) { j["base"]["gear_ratios"][2] = "x"; }, "f.json: base.gear_ratios[2]: expected a number", 0},
      {"thirteen cars", [](nlohmann::json& j) { j["player"].erase(0); }, "f.json: player: expected 14 cars, found 13", 4},
      {"no opponents", [](nlohmann::json& j) { j.erase("ai"); }, "f.json: ai: expected a list of 4 cars", 14},
      {"car not an object", [](nlohmann::json& j) { j["player"][5] = 3; }, "f.json: player[5]: expected an object", 17},
      {"friction order in base", [](nlohmann::json& j) { j["base"]["sideways_friction"]["asymptote_slip"] = 0.01; },
       "f.json: base.sideways_friction.asymptote_slip: must be larger", 0},
      {"fractional steer angle", [](nlohmann::json& j) { j["player"][1]["steer_angle"] = 30.5; }, "f.json: player[1].steer_angle: expected a whole", 17},
      {"rear ahead of front", [](nlohmann::json& j) { j["player"][2]["rear_z"] = 2.0; }, "f.json: player[2].rear_z: must be behind", 17},
      {"flag as text", [](nlohmann::json& j) { j["player"][4]["steering_assist"] = "yes"; },
       "f.json: player[4].steering_assist: expected true or false", 17},
      {"no such traction", [](nlohmann::json& j) { j["ai"][0]["traction"] = 3; }, "f.json: ai[0].traction: 3 is outside 0 .. 2", 17},
      {"curve value as text in base", [](nlohmann::json& j) { j["base"]["forward_friction"]["stiffness"] = "1"; },
       "f.json: base.forward_friction.stiffness: expected a number", 0},
      {"curve value out of range", [](nlohmann::json& j) { j["player"][6]["sideways_friction"] = {{"extremum_value", 9}}; },
       "f.json: player[6].sideways_friction.extremum_value: 9 is outside", 17},
      {"empty name", [](nlohmann::json& j) { j["player"][7]["name"] = ""; }, "f.json: player[7].name: expected a non-empty text", 17},
      {"gear list as a number", [](nlohmann::json& j) { j["player"][8]["gear_ratios"] = 1.2; },
       "f.json: player[8].gear_ratios: expected a list of 7 numbers", 17},
      {"misspelt field", [](nlohmann::json& j) { j["player"][9]["engine_torq"] = 900; },
       "f.json: player[9].engine_torq: not a car setting", 17},
      {"misspelt curve field in base", [](nlohmann::json& j) { j["base"]["forward_friction"]["stifness"] = 1; },
       "f.json: base.forward_friction.stifness: not a car setting", 0},
      {"brake range upside down", [](nlohmann::json& j) { j["player"][10]["max_brake"] = 0.5; },
       "f.json: player[10].max_brake: is below min_brake", 17},
      {"integer too large for int", [](nlohmann::json& j) { j["player"][11]["steer_angle"] = 10000000000LL; },
       "f.json: player[11].steer_angle: 10000000000 is outside 1 .. 80", 17},
      {"integer too large for 64 bits", [](nlohmann::json& j) { j["ai"][1]["traction"] = "@123456789012345678901234567890"; },
       "f.json: ai[1].traction: 1.2345678901234568e+29 is outside 0 .. 2", 17},
      {"overflow in base", [](nlohmann::json& j) { j["base"]["mass"] = "@1e999"; },
       "f.json: base.mass: number overflow parsing '1e999'", 0},
      {"overflow in a list", [](nlohmann::json& j) { j["player"][3]["gear_ratios"] = {1, 2, "@-1e400", 4, 5, 6, 7}; },
       "f.json: player[3].gear_ratios[2]: number overflow parsing '-1e400'", 0},
      {"unknown part of the file", [](nlohmann::json& j) { j["coches"] = 1; }, "f.json: coches: not a part of the car file", 18},
  };
  for (const Case& c : cases) {
    // Each case edits a fresh copy, so faults do not add up from one case to the next.
    nlohmann::json j = original;
    c.edit(j);
    std::string text = j.dump(1);
    // Turns "@1e999" with its quotes into the bare number 1e999. Each pass removes one marker and
    // searches again from the start, so the loop ends when none is left. The value must not
    // contain a quote, as the next one found is taken as its end.
    for (std::size_t at = text.find("\"@"); at != std::string::npos; at = text.find("\"@")) {
      const std::size_t end = text.find('"', at + 1);
      // With the opening quote at 0 and the closing one at 7, the middle part is 7 - 0 - 2 = 5
      // characters from position 2, which is 1e999.
      text = text.substr(0, at) + text.substr(at + 2, end - at - 2) + text.substr(end + 1);
    }
    const CarCatalogueLoad load = ParseCarCatalogue(text, "f.json");
    EXPECT_NE(All(load.errors).find(c.expected), std::string::npos) << c.what << ": " << All(load.errors);
    // The count shows how far a fault reaches. Thirteen player cars cost the whole player list and
    // leave the 4 opponents; an unknown top-level entry costs no car. An overflowing number costs
    // all 18 even inside one car's list.
    EXPECT_EQ(Usable(load.cars), c.usable) << c.what;
    // A fault of the base block is said once, not once per car.
    EXPECT_EQ(load.errors.size(), 1u) << c.what << ": " << All(load.errors);
    for (const CarEntry& e : load.cars.player) {
      // A car left out must say why in its own entry, since whoever asks for that car later may
      // not have the list of load errors.
      if (!e.settings) {
        EXPECT_NE(e.error.find("f.json"), std::string::npos) << c.what;
      }
    }
  }
}

TEST(CarData, UnreadableTextNamesLineAndColumn) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"{ \"base\": [", "f.json:1:12: not valid JSON (in base[0]): "},
      {"{\n \"base\": {\n  \"mass\": 12x\n }\n}", "f.json:3:13: not valid JSON (in base.mass): "},
      {"", "f.json:1:1: not valid JSON"},
      {"[1, 2]", "f.json: expected an object at the top"},
      {"{\"base\": 3}", "f.json: base: expected an object"},
  };
  for (const Case& c : cases) {
    const CarCatalogueLoad load = ParseCarCatalogue(c.text, "f.json");
    ASSERT_EQ(load.errors.size(), 1u) << c.text;
    // Searching backwards from position 0 can only match at the start, so this tests a prefix and
    // leaves the wording after it open.
    EXPECT_EQ(load.errors[0].rfind(c.expected, 0), 0u) << load.errors[0];
    EXPECT_EQ(Usable(load.cars), 0) << c.text;
    // The player list has its 14 places even when nothing could be read, and the last one carries
    // the same error; at() would throw if the list were shorter.
    EXPECT_EQ(load.cars.player.at(13).error, load.errors[0]);
  }
  const CarCatalogueLoad missing = LoadCarCatalogue("/no/such/cars.json");
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_NE(missing.errors[0].find("/no/such/cars.json: cannot be read"), std::string::npos);
  EXPECT_EQ(Usable(missing.cars), 0);
}

// The game's catalogue with one car broken: that car is refused by name,
// the others are built.
TEST(CarData, AskingForACarLeftOutNamesItAndWhy) {
  // A copy, not a reference, so that it still holds the good cars after the catalogue is replaced.
  const CarCatalogue saved = GameCars();
  CarCatalogue broken = saved;
  broken.player[3] = CarEntry{std::nullopt, "f.json: player[3].mass: expected a number"};
  // This replaces the catalogue for the whole process, so it has to be put back at the end. The
  // checks in between are EXPECT and not ASSERT, because an ASSERT that failed would return before
  // the restore.
  SetGameCars(broken);
  EXPECT_EQ(PlayerCarProblem(3), "car 3 cannot be built: f.json: player[3].mass: expected a number");
  EXPECT_THROW(GamePlayerCar(3), CarUnavailable);
  EXPECT_EQ(PlayerCarProblem(4), "");
  EXPECT_EQ(GamePlayerCar(4).name, saved.player[4].settings->name);
  // 14 is the first index past the end; it gets a message about the range, unlike car 3, which
  // exists but cannot be built.
  EXPECT_EQ(PlayerCarProblem(14), "car 14 does not exist (0-13)");
  EXPECT_THROW(GameAiCar(-1), CarUnavailable);
  SetGameCars(saved);
  // Car 3 has no problem again, which shows that the restore took effect and that the earlier
  // refusal was not remembered.
  EXPECT_EQ(PlayerCarProblem(3), "");
}

}  // namespace
}  // namespace rc
