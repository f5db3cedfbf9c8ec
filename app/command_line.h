#pragma once
// The command line of the rallycross executable.
#include <cstdint>
#include <optional>
#include <string>

namespace rc {

inline constexpr int kMinScreenSide = 240;     // pixels; a small phone's short side
inline constexpr int kMaxScreenSide = 16384;
inline constexpr long long kMaxFrames = 60LL * 60 * 60 * 24 * 365;  // a year of frames at 60 per second
inline constexpr unsigned long long kMaxScriptBytes = 1 << 20;       // of a touch script file

struct AppOptions {
  bool headless = false;
  std::string scene;                 // "" = the first scene of the game
  std::optional<long long> frames;   // stop after this many frames
  std::string until_scene;           // stop once this scene is loaded
  std::string store_path;            // "" = the user's data folder
  std::uint32_t seed = 0;
  int screen_width = 1280;
  int screen_height = 720;
  std::string script_path;           // scripted touches
  bool report = false;               // print a JSON summary as the last line
  bool test_drive = false;           // run the test drive of test_drive_car
  int test_drive_car = 0;
  std::string surface = "Tierra";    // surface of the test drive
  std::optional<int> stage;          // run the race of this championship stage
  std::optional<int> car;            // the player's car for --stage
  bool autopilot = false;            // the harness drives the player's car
};

struct ParseOutcome {
  std::optional<AppOptions> options;  // empty when the program should exit
  int exit_code = 0;
};

// Every value is checked: a number is a plain decimal in its range, a scene
// a scene name, a script a readable file of modest size. A fault prints one
// line naming the option and the value and gives exit code 2.
ParseOutcome ParseCommandLine(int argc, char** argv);

}  // namespace rc
