#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <charconv>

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
