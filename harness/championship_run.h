#pragma once
// A whole championship played through the menus, headless: the first start
// (privacy notice, language, name), then per race the main menu, the car
// selection, the first open stage on the circuit selection, the pre-race
// screen, the race with the autopilot at the wheel, the hand-over and the
// stage result; at the end the standings, the trophies and the visit to the
// circuit selection that restarts the championship. Afterwards the store's
// championship keys are checked against the game's rules, computed here
// from what the races gave.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "harness/app_options.h"

namespace rc {

struct ChampionshipOptions {
  std::string store_path;  // "" keeps the store in memory
  std::uint32_t seed = 0;
  int races = 18;          // fewer: a championship left under way
  int screen_width = 1280;
  int screen_height = 720;
  AdFill ads = AdFill::Fill;  // how the house advertisements answer
  std::string pilot_name = "\xC3\x91" "and\xC3\xBA \"O'Neil\"; DROP TABLE";  // typed on the name screen
};

struct ChampionshipRace {
  int stage = -1;
  int race_number = -1;
  int position = 0;
  bool finished = false;
  int exp_earned = 0;    // "EXP" after the stage result less before the race
  int exp_expected = 0;  // by the position, the end of the championship and its outcome
  double sim_seconds = 0;  // game time from the main menu to the next
};

struct ChampionshipResult {
  std::string error;  // "" when every screen was reached; else where it stopped
  std::vector<ChampionshipRace> races;
  std::array<std::array<int, 18>, 6> points{};  // slot, race number
  std::array<int, 6> totals{};
  bool won = false;                // by the stored points
  int exp_before = 0, exp = 0, exp_expected = 0;
  int won_before = 0, campeonatos_ganados = 0;
  int disputed_before = 0, carreras_disputadas = 0;
  std::string pilot_name;          // as stored
  bool restarted = false;          // the next circuit selection visit began a new championship
  std::vector<std::string> problems;  // rules the store breaks
  std::vector<std::string> scenes;    // every scene loaded, in order
  double sim_seconds = 0, wall_seconds = 0;
  std::uint64_t caught_failures = 0;
};

ChampionshipResult RunChampionship(const ChampionshipOptions& options);
nlohmann::json ChampionshipReport(const ChampionshipResult& r);
int RunChampionshipCommand(const AppOptions& options);

}  // namespace rc
