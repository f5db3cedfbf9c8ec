#pragma once
// What one run of the executable is asked to do. It sits below the command
// line so that the harness's runs (stage, test drive) take the same options
// as the game itself.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/advertising.h"

namespace rc {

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
  std::vector<std::string> screenshot_at;  // window: seconds of game time to capture
  AdFill ads = AdFill::Fill;         // how the house advertisements answer
};

}  // namespace rc
