#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <charconv>

namespace rc {
namespace {

// An option the chosen run cannot use is refused by name, never dropped in
// silence: "" when every option given applies.
std::string Misplaced(const CLI::App& app) {
  const bool drive = app.count("--test-drive") > 0, stage = app.count("--stage") > 0;
  if (drive && stage) return "--test-drive and --stage are two different runs: give one of them";
  struct Rule {
    const char* option;
    bool applies;
    const char* why;
  };
  const Rule rules[] = {
      {"--car", stage, "applies only with --stage (a test drive takes its car as --test-drive CAR)"},
      {"--autopilot", stage, "applies only with --stage"},
      {"--surface", drive, "applies only with --test-drive"},
      {"--scene", !drive && !stage, "does not apply with --stage or --test-drive: they choose their own scene"},
      {"--until-scene", !drive && !stage, "does not apply with --stage or --test-drive: they end on their own"},
      {"--script", !drive, "does not apply with --test-drive: the test drive touches the zones itself"},
      {"--frames", !drive, "does not apply with --test-drive: its runs have fixed lengths"},
      {"--store", !drive, "does not apply with --test-drive: a test drive keeps no settings"},
      {"--screen", !drive, "does not apply with --test-drive: it drives on the default screen"},
  };
  for (const Rule& r : rules) {
    if (app.count(r.option) > 0 && !r.applies) return std::string(r.option) + " " + r.why;
  }
  if (app.count("--script") > 0 && app.count("--autopilot") > 0) {
    return "--script and --autopilot would both drive the player's car: give one of them";
  }
  return "";
}

}  // namespace

ParseOutcome ParseCommandLine(int argc, char** argv) {
  CLI::App app{"rallycross: a rally-cross racing game"};
  AppOptions o;
  std::string screen;
  long long frames = 0;
  app.add_flag("--headless", o.headless, "run without window or sound, at a fixed frame time");
  app.add_option("--scene", o.scene, "start in the scene of this name");
  auto* frames_opt = app.add_option("--frames", frames, "stop after N frames")->check(CLI::NonNegativeNumber);
  app.add_option("--until-scene", o.until_scene, "stop once the scene of this name has loaded");
  app.add_option("--store", o.store_path, "settings store file (default: the user's data folder)");
  app.add_option("--seed", o.seed, "seed of the random numbers");
  app.add_option("--screen", screen, "screen size in pixels, WxH (headless default 1280x720)");
  app.add_option("--script", o.script_path, "file of scripted touches (see README)")->check(CLI::ExistingFile);
  app.add_flag("--report", o.report, "print a JSON summary as the last line of standard output");
  auto* test_drive = app.add_option("--test-drive", o.test_drive_car, "drive car N (0-13) on the proving ground and report its figures");
  int stage = 0, car = 0;
  auto* stage_opt = app.add_option("--stage", stage, "run the race of championship stage N (0-17)");
  auto* car_opt = app.add_option("--car", car, "the player's car (0-13) for --stage");
  app.add_flag("--autopilot", o.autopilot, "with --stage: the harness drives the player's car through the touch zones");
  app.add_option("--screenshot-at", o.screenshot_at, "window: write shot-<T>.png at these seconds of game time, T1,T2,...")
      ->delimiter(',');
  app.add_option("--surface", o.surface, "surface of the test drive: Tierra, Asfalto, Nieve, BaseTierra, BaseNieve");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return ParseOutcome{std::nullopt, app.exit(e)};
  }
  if (const std::string misplaced = Misplaced(app); !misplaced.empty()) {
    std::fprintf(stderr, "rallycross: %s\n", misplaced.c_str());
    return ParseOutcome{std::nullopt, 2};
  }
  if (frames_opt->count() > 0) o.frames = frames;
  o.test_drive = test_drive->count() > 0;
  if (stage_opt->count() > 0) o.stage = stage;
  if (car_opt->count() > 0) o.car = car;
  if (!screen.empty()) {
    int w = 0, h = 0;
    const auto x = screen.find('x');
    const char* end = screen.data() + screen.size();
    bool ok = x != std::string::npos && x > 0 && x + 1 < screen.size();
    if (ok) {
      auto rw = std::from_chars(screen.data(), screen.data() + x, w);
      auto rh = std::from_chars(screen.data() + x + 1, end, h);
      ok = rw.ec == std::errc() && rw.ptr == screen.data() + x && rh.ec == std::errc() && rh.ptr == end;
    }
    if (!ok || w < 1 || h < 1 || w > 16384 || h > 16384) {
      std::fprintf(stderr, "--screen: expected WxH with whole numbers from 1 to 16384, got '%s'\n", screen.c_str());
      return ParseOutcome{std::nullopt, 2};
    }
    o.screen_width = w;
    o.screen_height = h;
  }
  return ParseOutcome{o, 0};
}

}  // namespace rc
