/*
 * Plays the game without a window for a bounded number of frames, as fast as they compute. Set-up
 * goes from runtime to systems to content, and the scene and touch script are checked before
 * anything is loaded. One loop then steps frames until a scene, a limit or a quit request ends it,
 * and the outcome becomes a log line, an optional JSON report and an exit code.
 */
#include "app/game_app.h"

#include <fmt/format.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "content/content.h"
#include "harness/stage_run.h"
#include "harness/touch_script_file.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/runtime.h"

namespace rc {
namespace {

// A headless run with no limit of its own stops after ten minutes of game.
constexpr long long kDefaultHeadlessFrames = 60LL * 60 * 10;

}  // namespace

// Exit codes: 1 when the store is refused, 2 for a bad scene or touch script, 3 when the awaited
// scene was not reached, kExitCaughtFailures when scripts failed, otherwise 0.
int RunGame(const AppOptions& options) {
  if (!options.headless) {
    LogWarning("this build has no window yet: running headless");
  }
  RuntimeOptions ro;
  ro.headless = true;
  ro.store_path = options.store_path.empty() ? DefaultStorePath() : options.store_path;
  ro.seed = options.seed;
  ro.screen_width = options.screen_width;
  ro.screen_height = options.screen_height;
  ro.ads = options.ads;

  Runtime runtime(ro);
  if (runtime.settings().refused()) {
    std::fprintf(stderr, "rallycross: %s\n", runtime.settings().problem().c_str());
    return 1;
  }
  // The world every scene may need: the proving ground, a race reached through the menus.
  runtime.AddSystem(MakePhysicsWorld());
  runtime.AddSystem(MakeHeadlessAudio(runtime));
  // Comes before the HasScene checks below, which ask the runtime what it knows.
  RegisterContent(runtime);
  if (options.autopilot) AddAutopilot(runtime);

  const std::string scene = options.scene.empty() ? std::string(kFirstScene) : options.scene;
  if (!runtime.HasScene(scene)) {
    std::string known;
    for (const auto& n : runtime.SceneNames()) known += (known.empty() ? "" : ", ") + n;
    std::fprintf(stderr, "rallycross: unknown scene '%s' (known scenes: %s)\n", scene.c_str(), known.c_str());
    return 2;
  }
  if (const std::optional<int> stage = StageOfScene(scene)) {
    // A race needs what the menus do before it: only a stage run does that.
    std::fprintf(stderr, "rallycross: --scene %s is the circuit of stage %d: run it with --stage %d\n", scene.c_str(),
                 *stage, *stage);
    return 2;
  }
  // Refused up front: a name that matches no scene would let the run go on to its frame limit.
  if (!options.until_scene.empty() && !runtime.HasScene(options.until_scene)) {
    std::fprintf(stderr, "rallycross: --until-scene names unknown scene '%s'\n", options.until_scene.c_str());
    return 2;
  }
  if (!options.script_path.empty()) {
    std::vector<TouchEvent> touches;
    if (const std::string error = ReadTouchScript(options.script_path, touches); !error.empty()) {
      std::fprintf(stderr, "rallycross: %s\n", error.c_str());
      return 2;
    }
    PlayTouchScript(runtime, std::move(touches));
  }

  PrepareStartAt(scene);
  runtime.LoadSceneNow(scene);
  // Without --frames the limit is 36000; --frames 0 loads the scene and steps no frame.
  const long long limit = options.frames.value_or(kDefaultHeadlessFrames);
  long long frames = 0;
  // Tested before the loop too, so a run that starts in the awaited scene ends after zero frames.
  bool reached = !options.until_scene.empty() && runtime.active_scene() == options.until_scene;
  while (!reached && frames < limit && !runtime.quit_requested()) {
    runtime.Frame();
    ++frames;
    reached = !options.until_scene.empty() && runtime.active_scene() == options.until_scene;
  }

  LogInfo("stopped after {} frames, {:.2f} s of game time, in scene '{}'", frames, runtime.time().time,
          runtime.active_scene());
  if (options.report) {
    // Flushed before progress_saved() is read, so the report speaks of the last writes as well.
    runtime.settings().Flush();
    nlohmann::json report = {
        {"scene", scene},
        {"final_scene", runtime.active_scene()},
        {"frames", frames},
        {"sim_seconds", runtime.time().time},
        {"scenes", runtime.scene_history()},
        {"caught_failures", runtime.caught_failures()},
        {"progress_saved", runtime.settings().progress_saved()},
    };
    if (!runtime.settings().progress_saved()) report["save_problem"] = runtime.settings().save_problem();
    std::printf("%s\n", report.dump().c_str());
  }
  std::fflush(stdout);
  // A quit request before the scene arrives ends here too. This test precedes the one for caught
  // failures, so 3 wins when both apply; the report has already been printed either way.
  if (!options.until_scene.empty() && !reached) {
    std::fprintf(stderr, "rallycross: scene '%s' was not reached within %lld frames\n", options.until_scene.c_str(),
                 limit);
    return 3;
  }
  if (runtime.caught_failures() != 0) {
    std::fprintf(stderr, "rallycross: %llu script failures were caught: see the log\n",
                 static_cast<unsigned long long>(runtime.caught_failures()));
    return kExitCaughtFailures;
  }
  return 0;
}

}  // namespace rc
