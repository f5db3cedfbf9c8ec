#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "platform/quoted.h"

namespace rc {
namespace {

// A usage error: the message goes to standard error, the exit code is 2.
struct Usage {
  std::string message;
};

// The whole word is a plain decimal number from lo to hi: no sign, no "0x",
// no spaces, not empty.
std::optional<long long> ParseWhole(const std::string& text, long long lo, long long hi) {
  unsigned long long v = 0;
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || ec != std::errc() || p != end || v < static_cast<unsigned long long>(lo) ||
      v > static_cast<unsigned long long>(hi)) {
    return std::nullopt;
  }
  return static_cast<long long>(v);
}

long long Whole(const std::string& option, const std::string& text, long long lo, long long hi, const char* what) {
  const auto v = ParseWhole(text, lo, hi);
  if (!v) throw Usage{fmt::format("{} takes {} from {} to {}, got {}", option, what, lo, hi, Quoted(text))};
  return *v;
}

// Scene names are the game's: capital letters, digits and '_'.
void SceneName(const std::string& option, const std::string& name) {
  bool ok = !name.empty() && name.size() <= 64;
  for (const char c : name) ok = ok && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
  if (!ok) throw Usage{fmt::format("{} takes a scene name of capital letters, digits and '_', got {}", option, Quoted(name))};
}

void Surface(const std::string& tag) {
  for (const char* known : {"Tierra", "Asfalto", "Nieve", "BaseTierra", "BaseNieve"}) {
    if (tag == known) return;
  }
  throw Usage{fmt::format("--surface takes Tierra, Asfalto, Nieve, BaseTierra or BaseNieve, got {}", Quoted(tag))};
}

void Screen(const std::string& text, AppOptions& o) {
  // The touch zones are a whole seventh of the width and the layout places
  // things at whole fractions of both sides: on a screen a few pixels wide
  // the zones shrink to points on top of one another, a touch presses left
  // and right at once, and no car can be driven. A small phone is the least.
  const auto x = text.find('x');
  const auto w = x == std::string::npos ? std::nullopt : ParseWhole(text.substr(0, x), kMinScreenSide, kMaxScreenSide);
  const auto h = x == std::string::npos ? std::nullopt : ParseWhole(text.substr(x + 1), kMinScreenSide, kMaxScreenSide);
  if (!w || !h) {
    throw Usage{fmt::format("--screen takes WxH in pixels, each side from {} to {} (such as 1280x720), got {}",
                            kMinScreenSide, kMaxScreenSide, Quoted(text))};
  }
  o.screen_width = static_cast<int>(*w);
  o.screen_height = static_cast<int>(*h);
}

void Ads(const std::string& text, AppOptions& o) {
  for (const AdFill fill : {AdFill::Fill, AdFill::NoFill, AdFill::Slow}) {
    if (text == AdFillName(fill)) {
      o.ads = fill;
      return;
    }
  }
  throw Usage{fmt::format("--ads takes fill, nofill or slow, got {}", Quoted(text))};
}

void Script(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::is_regular_file(status)) {
    throw Usage{fmt::format("--script: {} is not a file that can be read", Quoted(path, 200))};
  }
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxScriptBytes) {
    throw Usage{fmt::format("--script: {} is larger than {} bytes; a touch script is a short text", Quoted(path, 200),
                            kMaxScriptBytes)};
  }
}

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
      {"--ads", !drive, "does not apply with --test-drive: the proving ground shows no advertising"},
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
  // Numbers are taken as words and checked here: the library's own
  // conversion reads "" as 0 and accepts "0x10" and "+3".
  std::string frames, seed, screen, test_drive, stage, car, ads;
  app.add_flag("--headless", o.headless, "run without window or sound, at a fixed frame time");
  auto* scene_opt = app.add_option("--scene", o.scene, "start in the scene of this name");
  auto* frames_opt = app.add_option("--frames", frames, "stop after N frames");
  auto* until_opt = app.add_option("--until-scene", o.until_scene, "stop once the scene of this name has loaded");
  app.add_option("--store", o.store_path, "settings store file (default: the user's data folder)");
  auto* seed_opt = app.add_option("--seed", seed, "seed of the random numbers (0-4294967295)");
  auto* screen_opt = app.add_option("--screen", screen, "screen size in pixels, WxH (headless default 1280x720)");
  auto* script_opt = app.add_option("--script", o.script_path, "file of scripted touches (see README)");
  app.add_flag("--report", o.report, "print a JSON summary as the last line of standard output");
  auto* test_drive_opt =
      app.add_option("--test-drive", test_drive, "drive car N (0-13) on the proving ground and report its figures");
  auto* stage_opt = app.add_option("--stage", stage, "run the race of championship stage N (0-17)");
  auto* car_opt = app.add_option("--car", car, "the player's car (0-13) for --stage");
  app.add_flag("--autopilot", o.autopilot, "with --stage: the harness drives the player's car through the touch zones");
  app.add_option("--screenshot-at", o.screenshot_at, "window: write shot-<T>.png at these seconds of game time, T1,T2,...")
      ->delimiter(',');
  auto* ads_opt = app.add_option("--ads", ads, "how advertisements answer: fill (default), nofill, or slow (not ready by a race's end)");
  auto* surface_opt = app.add_option("--surface", o.surface, "surface of the test drive: Tierra, Asfalto, Nieve, BaseTierra, BaseNieve");
  // The library's messages quote the arguments: escaped, like ours.
  app.failure_message([](const CLI::App*, const CLI::Error& e) {
    return fmt::format("rallycross: {}\nRun with --help for more information.\n", Escaped(e.what(), 200));
  });
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return ParseOutcome{std::nullopt, code == 0 ? 0 : 2};  // help is not an error; any other fault is bad usage
  }
  try {
    if (frames_opt->count() > 0) o.frames = Whole("--frames", frames, 0, kMaxFrames, "a number of frames");
    if (seed_opt->count() > 0) o.seed = static_cast<std::uint32_t>(Whole("--seed", seed, 0, 4294967295LL, "a seed"));
    if (screen_opt->count() > 0) Screen(screen, o);
    if (script_opt->count() > 0) Script(o.script_path);
    if (test_drive_opt->count() > 0) {
      o.test_drive = true;
      o.test_drive_car = static_cast<int>(Whole("--test-drive", test_drive, 0, 13, "a car"));
    }
    if (stage_opt->count() > 0) o.stage = static_cast<int>(Whole("--stage", stage, 0, 17, "a stage"));
    if (car_opt->count() > 0) o.car = static_cast<int>(Whole("--car", car, 0, 13, "a car"));
    if (surface_opt->count() > 0) Surface(o.surface);
    if (ads_opt->count() > 0) Ads(ads, o);
    if (scene_opt->count() > 0) SceneName("--scene", o.scene);
    if (until_opt->count() > 0) SceneName("--until-scene", o.until_scene);
  } catch (const Usage& u) {
    std::fprintf(stderr, "rallycross: %s\n", u.message.c_str());
    return ParseOutcome{std::nullopt, 2};
  }
  // Values first, so that a bad one is named as such; then what does not apply.
  if (const std::string misplaced = Misplaced(app); !misplaced.empty()) {
    std::fprintf(stderr, "rallycross: %s\n", misplaced.c_str());
    return ParseOutcome{std::nullopt, 2};
  }
  return ParseOutcome{o, 0};
}

}  // namespace rc
