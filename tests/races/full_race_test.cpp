// A whole race on every circuit, headless, with the player's car on the
// autopilot: everyone keeps moving, the player finishes, the points are
// stored and the hand-over scene follows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "harness/stage_run.h"
#include "platform/settings_store.h"
#include "state/claves.h"

namespace rc {
namespace {

class FullRace : public ::testing::TestWithParam<int> {};

// A folder of its own for each race's store, so that no file left by an
// earlier run (a store, its journal, its lock) can meet this one.
std::string NewFolder(const std::string& stem) {
  std::string path = ::testing::TempDir() + stem + "XXXXXX";
  const char* made = mkdtemp(path.data());
  return made != nullptr ? std::string(made) : std::string();
}

TEST_P(FullRace, RunsFromLightsToHandOver) {
  const int stage = GetParam();
  const std::string dir = NewFolder("race_" + std::to_string(stage) + "_");
  ASSERT_FALSE(dir.empty());
  const std::string store = dir + "/s.db";
  AppOptions o;
  o.headless = true;
  o.stage = stage;
  o.car = 0;
  o.seed = 7;
  o.autopilot = true;
  o.store_path = store;
  const StageRunResult r = RunStage(o);

  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.caught_failures, 0u) << "a script failed: see the log";
  EXPECT_EQ(r.final_scene, "ESCENA_INTERMEDIA_INTERSTICIAL");
  EXPECT_TRUE(r.finished);
  EXPECT_EQ(r.counters[0], 9);
  EXPECT_LT(r.longest_stop_s, 10.0) << "a car stood still too long";
  std::set<int> positions(r.final_positions.begin(), r.final_positions.end());
  EXPECT_EQ(positions, (std::set<int>{1, 2, 3, 4, 5, 6}));
  // The hand-over comes five seconds after the player's last checkpoint.
  ASSERT_FALSE(r.checkpoint_times[0].empty());
  EXPECT_NEAR(r.sim_seconds - r.checkpoint_times[0].back(), 5.0, 0.1);

  // The race's points of all six pilot slots are in the store, as the positions give them.
  auto s = SettingsStore::Open(store);
  const int race = s->GetInt(claves::kNumeroCarreraActual, -1);
  EXPECT_EQ(race, 0);
  const int by_position[] = {10, 6, 4, 2, 1, 0};
  for (int p = 0; p < 6; ++p) {
    ASSERT_TRUE(s->HasKey(claves::PuntuacionPlayer(p, race))) << p;
    EXPECT_EQ(s->GetInt(claves::PuntuacionPlayer(p, race), -1), by_position[r.final_positions[static_cast<size_t>(p)] - 1]);
  }
  s.reset();
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(EveryStage, FullRace, ::testing::Range(0, 18));

}  // namespace
}  // namespace rc
