// A whole championship through the menus, headless, from a fresh store:
// first start, language, name, then eighteen stages each chosen on the
// circuit selection screen, raced by the autopilot and followed through the
// hand-over and the stage result; the standings and the trophies; the store
// afterwards against the championship rules, and the restart on the next
// visit of the circuit selection.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <set>

#include "harness/championship_run.h"
#include "platform/advertising.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "state/claves.h"
#include "state/escenas.h"

namespace rc {
namespace {

TEST(Championship, EighteenStagesThroughTheMenusLeaveTheStoreByTheRules) {
  const std::string dir = ::testing::TempDir() + "championship_" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  ChampionshipOptions o;
  o.store_path = dir + "/s.db";
  o.seed = 7;
  SetLogQuiet(true);
  const ChampionshipResult r = RunChampionship(o);
  SetLogQuiet(false);

  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.caught_failures, 0u) << "a script failed: see the log";
  for (const std::string& p : r.problems) ADD_FAILURE() << p;
  ASSERT_EQ(r.races.size(), 18u);
  std::set<int> stages;
  for (const ChampionshipRace& race : r.races) stages.insert(race.stage);
  EXPECT_EQ(stages.size(), 18u) << "a stage was run twice";
  // Every race went through the hand-over scene to the stage result, and
  // the standings and trophies were shown at the end.
  const auto count = [&](std::string_view scene) { return std::count(r.scenes.begin(), r.scenes.end(), scene); };
  EXPECT_EQ(count(escenas::kIntermedia), 18);
  EXPECT_EQ(count(escenas::kResultado), 18);
  EXPECT_EQ(count(escenas::kPrecarga), 18);
  EXPECT_EQ(count(escenas::kClasificacion), 1);
  EXPECT_EQ(count(escenas::kLogros), 1);
  EXPECT_TRUE(r.restarted);

  // The file itself, read afresh: the experience of the eighteen results
  // with the closing bonus, and the championship counted by its points.
  auto s = SettingsStore::Open(o.store_path);
  int exp = 0;
  for (const ChampionshipRace& race : r.races) exp += race.exp_expected;
  const int won = r.totals[0] >= *std::max_element(r.totals.begin() + 1, r.totals.end()) ? 1 : 0;
  EXPECT_EQ(s->GetInt(claves::kExp, -1), exp);
  EXPECT_GE(r.races.back().exp_expected, 2000) << "no bonus for completing the championship";
  EXPECT_EQ(s->GetInt(claves::kCampeonatosGanados, 0), won);
  EXPECT_EQ(s->GetInt(claves::kCarrerasDisputadas, -1), 18);
  EXPECT_EQ(s->GetString(claves::kNombrePiloto, ""), "\xC3\x91" "and\xC3\xBA \"O'N");
  // The restart cleared the points and the disputed stages, not the career.
  EXPECT_EQ(s->GetInt(claves::kNumeroCarreraActual, 0), -1);
  EXPECT_EQ(s->GetInt(claves::PuntuacionPlayer(5, 17), -1), 0);
  EXPECT_EQ(s->GetInt(claves::CarreraCircuitoDisputada(r.races.back().stage), -1), 0);
  // Before the restart, each race had given one each of 10, 6, 4, 2, 1, 0.
  const int all = std::accumulate(r.totals.begin(), r.totals.end(), 0);
  EXPECT_EQ(all, 18 * 23);
  s.reset();
  std::filesystem::remove_all(dir);
}

// Part of a championship, in each advertising mode (an interstitial shown
// and closed, none to show, one not ready in time): no bonus and no
// championship counted, the race numbers running on from 0, and the next
// run refuses to start a second championship on top of the first.
class PartOfAChampionship : public ::testing::TestWithParam<AdFill> {};

TEST_P(PartOfAChampionship, LeavesItUnderWay) {
  const std::string dir = ::testing::TempDir() + "championship_part_" + AdFillName(GetParam()) + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  ChampionshipOptions o;
  o.store_path = dir + "/s.db";
  o.seed = 3;
  o.races = 2;
  o.ads = GetParam();
  SetLogQuiet(true);
  const ChampionshipResult r = RunChampionship(o);
  const ChampionshipResult again = RunChampionship(o);
  SetLogQuiet(false);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.caught_failures, 0u);
  for (const std::string& p : r.problems) ADD_FAILURE() << p;
  ASSERT_EQ(r.races.size(), 2u);
  for (const ChampionshipRace& race : r.races) EXPECT_LT(race.exp_expected, 2000);
  EXPECT_EQ(r.campeonatos_ganados, 0);
  EXPECT_FALSE(r.restarted);
  EXPECT_NE(again.error.find("under way"), std::string::npos) << again.error;
  auto s = SettingsStore::Open(o.store_path);
  EXPECT_EQ(s->GetInt(claves::kNumeroCarreraActual, -9), 1);
  s.reset();
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(AdModes, PartOfAChampionship, ::testing::Values(AdFill::Fill, AdFill::NoFill, AdFill::Slow),
                         [](const auto& info) { return std::string(AdFillName(info.param)); });

}  // namespace
}  // namespace rc
