#pragma once
// A whole race of one championship stage, headless: the stage chosen on the
// circuit selection screen and the pre-race screen continued, by taps, so
// that the screens keep their own books; the race run to the hand-over scene.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "harness/app_options.h"

namespace rc {

class Runtime;
class SettingsStore;

struct StageRunResult {
  std::string error;        // "" when the race ran; else why it could not, and exit_code
  int exit_code = 0;
  std::string scene;        // the circuit scene
  std::string final_scene;  // the scene at the end
  bool circuit_loaded = false;  // false when the circuit scene is not there (its track file was left out)
  double sim_seconds = 0;
  double wall_seconds = 0;
  double start_seconds = 0;  // wall time from process start to the race's first frame
  bool finished = false;     // the player's race ended by the ninth checkpoint
  bool disqualified = false; // a track limit ended the player's race
  bool abandoned = false;    // the player retired from the pause page
  double player_time = 0;
  int player_position = 0;
  std::array<int, 6> counters{};
  std::array<int, 6> final_positions{};
  std::array<int, 6> points{};
  std::array<std::vector<double>, 6> checkpoint_times;
  double longest_stop_s = 0;  // the longest any car stood still after the start
  int longest_stop_slot = -1;
  std::array<float, 3> longest_stop_at{};  // where that car stood
  float longest_stop_upright = 1.0f;       // its up axis's height: below 0 it lay on its roof
  double player_distance_m = 0;  // how far the player's car went after the start
  std::string store_refused;                // why the settings store was refused: no race then
  int live_objects = 0;                    // objects alive in the circuit scene's last frame
  std::uint64_t caught_failures = 0;       // script failures the runtime caught in the whole run
  bool progress_saved = true;              // every write of the run reached the store's file
  std::string save_problem;                // why not, when not
};

// A run that caught a script failure exits with this code, after its report.
inline constexpr int kExitCaughtFailures = 4;

// The track file of a circuit scene.
std::string TrackFile(const std::string& scene);
// Opens the circuit selection screen with a chooser that taps `stage` and
// then the pre-race screen's continue button; the circuit loads a few
// seconds of game time later. "" or why not: a circuit left out at start, or
// a stage already run in this championship (nothing is stored then).
std::string BeginStage(Runtime& rt, int stage);
// The harness at the wheel of the player's car in every race from now on.
void AddAutopilot(Runtime& rt);

StageRunResult RunStage(const AppOptions& options);
int RunStageCommand(const AppOptions& options);

// The stage whose circuit scene this is, if it is one.
std::optional<int> StageOfScene(const std::string& scene);

}  // namespace rc
