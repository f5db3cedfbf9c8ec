#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <regex>

namespace rc {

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
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return ParseOutcome{std::nullopt, app.exit(e)};
  }
  if (frames_opt->count() > 0) o.frames = frames;
  if (!screen.empty()) {
    std::smatch m;
    static const std::regex size_re(R"((\d{1,5})x(\d{1,5}))");
    if (!std::regex_match(screen, m, size_re) || std::stoi(m[1]) < 1 || std::stoi(m[2]) < 1) {
      std::fprintf(stderr, "--screen: expected WxH with positive whole numbers, got '%s'\n", screen.c_str());
      return ParseOutcome{std::nullopt, 2};
    }
    o.screen_width = std::stoi(m[1]);
    o.screen_height = std::stoi(m[2]);
  }
  return ParseOutcome{o, 0};
}

}  // namespace rc
