// Runs of the harness given what cannot work: a car whose data is broken, and
// touches from a script instead of the autopilot.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/cars/car_data.h"
#include "harness/stage_run.h"
#include "harness/test_drive.h"
#include "platform/log.h"

namespace rc {
namespace {

// The game's catalogue with car 3 left out, as a broken cars.json leaves it.
class BrokenCar : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = GameCars();
    CarCatalogue broken = saved_;
    broken.player[3] = CarEntry{std::nullopt, "cars.json: player[3].mass: expected a number"};
    SetGameCars(broken);
    store_ = ::testing::TempDir() + "broken_car_" + std::to_string(::getpid()) + ".db";
    RemoveStore();
    SetLogQuiet(true);
  }
  void TearDown() override {
    SetLogQuiet(false);
    SetGameCars(saved_);
    RemoveStore();
  }
  // The store and what SQLite and the game keep beside it.
  void RemoveStore() {
    for (const char* suffix : {"", "-wal", "-shm", "-journal", ".lock"}) std::filesystem::remove(store_ + suffix);
  }
  CarCatalogue saved_;
  std::string store_;
};

TEST_F(BrokenCar, TheTestDriveOfThatCarIsAnErrorNamingIt) {
  const TestDriveResult r = TestDrive(3, "Tierra", 1);
  EXPECT_EQ(r.error, "car 3 cannot be built: cars.json: player[3].mass: expected a number");
  AppOptions o;
  o.test_drive = true;
  o.test_drive_car = 3;
  EXPECT_EQ(RunTestDrive(o), 1);
}

TEST_F(BrokenCar, AStageRunWithThatCarEndsAtOnceAndTouchesNoStore) {
  AppOptions o;
  o.stage = 2;
  o.car = 3;
  o.store_path = store_;
  const StageRunResult r = RunStage(o);
  EXPECT_EQ(r.error, "the player's car 3 cannot be built: cars.json: player[3].mass: expected a number");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.sim_seconds, 0.0);
  EXPECT_FALSE(std::filesystem::exists(store_)) << "the stage was marked as disputed";
  EXPECT_EQ(RunStageCommand(o), 1);
}

TEST_F(BrokenCar, TheOtherCarsStillRace) {
  AppOptions o;
  o.stage = 2;
  o.car = 4;
  o.frames = 600;
  o.store_path = store_;
  const StageRunResult r = RunStage(o);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.caught_failures, 0u);
  EXPECT_EQ(r.final_scene, r.scene);
  EXPECT_GT(r.sim_seconds, 9.0);
}

// Whole races with opponent models broken. With model 1 broken (the model
// two opponents race) they race another model, and all six cars drive and
// are ranked; with none left the race runs with the player alone, says so,
// and ranks only him.
struct BrokenModels {
  std::vector<int> broken;
  int substitutions;
  std::set<int> positions;
  bool opponents;
};

class BrokenOpponentCar : public ::testing::TestWithParam<BrokenModels> {};

TEST_P(BrokenOpponentCar, RacesWhatCanBeBuilt) {
  const BrokenModels& c = GetParam();
  const CarCatalogue saved = GameCars();
  CarCatalogue broken = saved;
  for (int m : c.broken) {
    broken.ai[static_cast<std::size_t>(m)] = CarEntry{std::nullopt, "cars.json: ai[" + std::to_string(m) + "].mass: expected a number"};
  }
  SetGameCars(broken);
  const std::string store = ::testing::TempDir() + "broken_opponent_" + std::to_string(::getpid()) + ".db";
  std::filesystem::remove(store);
  AppOptions o;
  o.stage = 0;
  o.car = 0;
  o.seed = 7;
  o.autopilot = true;
  o.store_path = store;
  SetLogQuiet(true);
  LogCapture log;
  const StageRunResult r = RunStage(o);
  SetLogQuiet(false);
  SetGameCars(saved);
  std::filesystem::remove(store);
  EXPECT_EQ(r.error, "");
  // Each broken model's build fails once, caught; nothing else fails.
  EXPECT_EQ(r.caught_failures, c.broken.size());
  EXPECT_TRUE(r.finished);
  for (int s = 1; s < 6; ++s) {
    EXPECT_EQ(r.checkpoint_times[static_cast<std::size_t>(s)].empty(), !c.opponents) << "slot " << s;
  }
  if (c.opponents) {
    EXPECT_LT(r.longest_stop_s, 10.0) << "pilot slot " << r.longest_stop_slot << " stood still";
  }
  EXPECT_EQ(std::set<int>(r.final_positions.begin(), r.final_positions.end()), c.positions);
  EXPECT_EQ(log.Count("races in its place"), c.substitutions);
  EXPECT_EQ(log.Count("no opponent car can be built"), c.opponents ? 0 : 1);
  for (int m : c.broken) {
    EXPECT_EQ(log.Count("opponent car " + std::to_string(m) + " cannot be built"), 1) << "model " << m << " built twice";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenOpponentCar,
                         ::testing::Values(BrokenModels{{1}, 2, {1, 2, 3, 4, 5, 6}, true},
                                           BrokenModels{{0, 1, 2, 3}, 0, {0, 1}, false}));

// Stage runs of car 13 on stage 0 (seed 7), each with its store and touch
// script in a folder of the test's own.
class ScriptedStage : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ::testing::TempDir() + "scripted_stage_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir_);
    SetLogQuiet(true);
  }
  void TearDown() override {
    SetLogQuiet(false);
    std::filesystem::remove_all(dir_);
  }
  void Script(const std::string& name, const std::string& text) { std::ofstream(dir_ + "/" + name) << text; }
  StageRunResult Run(const std::string& store, const std::string& script, bool autopilot, std::optional<long long> frames) {
    AppOptions o;
    o.stage = 0;
    o.car = 13;
    o.seed = 7;
    o.autopilot = autopilot;
    o.frames = frames;
    o.store_path = dir_ + "/" + store;
    if (!script.empty()) o.script_path = dir_ + "/" + script;
    const StageRunResult r = RunStage(o);
    EXPECT_EQ(r.caught_failures, 0u) << "a script failed: see the log";
    return r;
  }
  std::string dir_;
};

// A script holding the accelerator from after the start lights drives the
// player's car through a race; without it the car stands still.
TEST_F(ScriptedStage, TouchesFromAScriptDriveTheRace) {
  Script("throttle.touch", "time 8 begin 0 at ControlACELERADOR\n");
  Script("bad.touch", "time 8 press 0 at ControlACELERADOR\n");
  const StageRunResult plain = Run("plain.db", "", false, 60 * 25);
  const StageRunResult scripted = Run("scripted.db", "throttle.touch", false, 60 * 25);
  const StageRunResult bad = Run("bad.db", "bad.touch", false, 60 * 25);
  EXPECT_EQ(plain.error, "");
  EXPECT_EQ(scripted.error, "");
  EXPECT_LT(plain.player_distance_m, 1.0);
  EXPECT_GT(scripted.player_distance_m, 150.0);
  EXPECT_GE(scripted.counters[0], 1) << "the scripted car passed no checkpoint";
  // A faulty script stops the run before it starts, naming file and line.
  EXPECT_NE(bad.error.find("bad.touch"), std::string::npos) << bad.error;
  EXPECT_EQ(bad.exit_code, 2);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/bad.db")) << "a run that never started marked the stage as disputed";
}

// The mouse (finger 0) held down a while during an autopilot demo is the
// player's own finger: it leaves the autopilot's fingers, and its driving,
// as they were.
TEST_F(ScriptedStage, ATouchDuringTheAutopilotLeavesItsFingersAlone) {
  Script("tap.touch", "time 9 begin 0 640 330\ntime 20 end 0\n");
  const StageRunResult alone = Run("alone.db", "", true, 60 * 25);
  const StageRunResult tapped = Run("tapped.db", "tap.touch", true, 60 * 25);
  EXPECT_EQ(tapped.error, "");
  EXPECT_GT(alone.player_distance_m, 250.0);
  EXPECT_NEAR(tapped.player_distance_m, alone.player_distance_m, 0.02 * alone.player_distance_m);
}

// Retiring from the pause page ends the race early, and the report says so
// rather than leaving an unfinished race unexplained.
TEST_F(ScriptedStage, ARetirementIsReportedAsSuch) {
  Script("retire.touch",
         "time 10 begin 0 at BotonMenuAjustes\ntime 10.1 end 0\n"
         "time 11 begin 0 at BotonAbandonar\ntime 11.1 end 0\n");
  const StageRunResult r = Run("s.db", "retire.touch", false, std::nullopt);
  EXPECT_EQ(r.error, "");
  EXPECT_TRUE(r.abandoned);
  EXPECT_FALSE(r.finished);
  EXPECT_FALSE(r.disqualified);
  EXPECT_LT(r.sim_seconds, 60.0) << "the race went on after the retirement";
}

}  // namespace
}  // namespace rc
