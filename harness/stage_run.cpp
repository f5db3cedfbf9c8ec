/*
 * Runs one championship stage from options to printed report. RunStageCommand checks the ranges
 * and calls RunStage, which builds the runtime, has BeginStage open the selection screen with a
 * tapping chooser, and steps frames until the circuit scene is active. It then steps the race
 * itself, with a RaceRecorder looking on after each frame. Failures travel in the result, as error
 * with exit_code or as store_refused, and the command turns them into messages.
 */
#include "harness/stage_run.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "content/cars/car_data.h"
#include "content/content.h"
#include "content/content_path.h"
#include "content/tracks/track_data.h"
#include "harness/circuit_autopilot.h"
#include "harness/process_clock.h"
#include "harness/race_recorder.h"
#include "harness/stage_chooser.h"
#include "harness/touch_script_file.h"
#include "platform/audio.h"
#include "platform/audio_device.h"
#include "platform/game.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "race/game_logic.h"
#include "race/gestionar_salida.h"
#include "state/claves.h"
#include "state/escenas.h"
#include "state/valores_guardados.h"
#include "state/variables_globales.h"

namespace rc {
namespace {
// Game time the menus before a race may take at most.
constexpr double kMenuSeconds = 30.0;
}  // namespace

std::string TrackFile(const std::string& scene) {
  std::string file = scene;
  // The cast to unsigned char keeps tolower defined for bytes above 127, which are negative where
  // char is signed.
  for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ContentPath("tracks/" + file + ".json");
}

std::string BeginStage(Runtime& rt, int stage) {
  const std::string scene(VariablesGlobales::NombreEscenaCircuito(stage));
  if (!rt.HasScene(scene)) {
    // No race to mark as disputed.
    return fmt::format("the circuit scene {} is not there: its track file {} is missing or was left out at start", scene,
                       TrackFile(scene));
  }
  // The screen restarts a finished championship before it reads the flags.
  using valores_guardados::LeerEntero;
  SettingsStore& store = rt.settings();
  // With a stored number of 16 a flagged stage is refused; with 17 it is let through. Missing keys
  // read as 0, so a fresh store passes.
  if (LeerEntero(store, claves::kNumeroCarreraActual, 0) <= 16 &&
      LeerEntero(store, claves::CarreraCircuitoDisputada(stage), 0) == 1) {
    return fmt::format("stage {} was already run in this championship ({} is 1): choose a stage still open",
                       stage, claves::CarreraCircuitoDisputada(stage));
  }
  // Added only after the checks, so a refused stage leaves no chooser behind in the runtime.
  rt.AddSystem(std::make_unique<StageChooser>(rt, stage));
  PrepareStartAt(escenas::kSeleccionCircuitos);
  rt.LoadSceneNow(escenas::kSeleccionCircuitos);
  return "";
}

void AddAutopilot(Runtime& rt) {
  // Calling this again is harmless: a runtime that already has an autopilot does not get a second
  // one.
  if (rt.GetSystem<CircuitAutopilot>() == nullptr) rt.AddSystem(std::make_unique<CircuitAutopilot>(rt));
}

std::optional<int> StageOfScene(const std::string& scene) {
  for (int stage = 0; stage <= 17; ++stage) {
    if (VariablesGlobales::NombreEscenaCircuito(stage) == scene) return stage;
  }
  return std::nullopt;
}

StageRunResult RunStage(const AppOptions& options) {
  StageRunResult r;
  // Returns a copy of r, so fields filled before the failure, such as the scene names, still reach
  // the caller.
  auto fail = [&r](std::string why, int exit_code) {
    r.error = std::move(why);
    r.exit_code = exit_code;
    return r;
  };
  const auto wall0 = std::chrono::steady_clock::now();
  if (options.car) VariablesGlobales::coche_seleccionado = *options.car;
  // Found out before the store is touched: a race with no car of the
  // player's is no race, and another car would be a silent substitute.
  if (const std::string problem = PlayerCarProblem(VariablesGlobales::coche_seleccionado); !problem.empty()) {
    return fail("the player's " + problem, 1);
  }
  std::vector<TouchEvent> touches;
  // A bad script is found before the runtime exists and exits with 2, as a wrong argument does;
  // the other failures here exit with 1.
  if (!options.script_path.empty()) {
    if (std::string error = ReadTouchScript(options.script_path, touches); !error.empty()) return fail(std::move(error), 2);
  }
  RuntimeOptions ro;
  ro.store_path = options.store_path.empty() ? DefaultStorePath() : options.store_path;
  ro.seed = options.seed;
  ro.screen_width = options.screen_width;
  ro.screen_height = options.screen_height;
  ro.ads = options.ads;
  Runtime rt(ro);
  // This return leaves error empty, so callers have to look at store_refused as well.
  if (rt.settings().refused()) {
    r.store_refused = rt.settings().problem();
    return r;
  }
  rt.AddSystem(MakePhysicsWorld());
  rt.AddSystem(MakeAudio(rt));  // a sound device only when not headless
  RegisterContent(rt);
  if (options.autopilot) AddAutopilot(rt);
  r.scene = std::string(VariablesGlobales::NombreEscenaCircuito(*options.stage));
  // The script's moments count from the race's first frame.
  if (!options.script_path.empty()) PlayTouchScript(rt, std::move(touches), r.scene);
  if (std::string why = BeginStage(rt, *options.stage); !why.empty()) return fail(std::move(why), 1);
  // The two screens take a few seconds: the clicks, the loading panel.
  const StageChooser* chooser = rt.GetSystem<StageChooser>();
  // Ends when the circuit is active, the menu time is used up, the chooser has given up or a quit
  // was asked for. The chooser pointer is valid because BeginStage adds one whenever it returns
  // "".
  while (rt.active_scene() != r.scene && rt.time().time < kMenuSeconds && chooser->problem().empty() &&
         !rt.quit_requested()) {
    rt.Frame();
  }
  r.caught_failures = rt.caught_failures();
  // Every unsuccessful way out of the loop ends here; the chooser's problem is appended when there
  // is one.
  if (rt.active_scene() != r.scene) {
    r.final_scene = rt.active_scene();
    return fail(fmt::format("the circuit scene {} did not load (the scene is {}{})", r.scene, r.final_scene,
                            chooser->problem().empty() ? "" : ": " + chooser->problem()),
                1);
  }

  const ObjectRef player = rt.FindByTag("Player");
  // Checked before the race starts, so a missing car gives an error instead of a report full of
  // zeros.
  if (!player || !player->GetScript<RigidBody>()) {
    return fail(fmt::format("the player's car {} was not created in {}: see the errors above",
                            VariablesGlobales::coche_seleccionado, r.scene), 1);
  }
  r.circuit_loaded = true;
  r.start_seconds = SecondsSinceProcessStart();

  RaceRecorder recorder(rt, player);
  const double t_race = rt.time().time;
  // Frames are converted to game time at 60 per second: 600 frames allow 10 seconds. Without a
  // frame count the race may take 900 seconds.
  const double limit = options.frames ? static_cast<double>(*options.frames) / 60.0 : 900.0;
  while (rt.active_scene() == r.scene && rt.time().time - t_race < limit && !rt.quit_requested()) {
    rt.Frame();
    // The frame that leaves the circuit is not recorded, so live_objects keeps the count from the
    // last frame inside it.
    if (rt.active_scene() != r.scene) break;
    recorder.AfterFrame();
  }
  r.final_scene = rt.active_scene();
  recorder.Finish(r);
  // Read again because the earlier count covers only the menus.
  r.caught_failures = rt.caught_failures();
  NoteProgressSaved(rt.settings(), r);
  r.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  return r;
}

int RunStageCommand(const AppOptions& options) {
  // options.stage must hold a value by now; only its range is checked.
  if (*options.stage < 0 || *options.stage > 17) {
    std::fprintf(stderr, "rallycross: --stage takes a stage from 0 to 17, got %d\n", *options.stage);
    return 2;
  }
  if (options.car && (*options.car < 0 || *options.car > 13)) {
    std::fprintf(stderr, "rallycross: --car takes a car from 0 to 13, got %d\n", *options.car);
    return 2;
  }
  const StageRunResult r = RunStage(options);
  // Tested on its own, since a refused store has no error text and would otherwise be reported as
  // a race.
  if (!r.store_refused.empty()) {
    std::fprintf(stderr, "rallycross: %s\n", r.store_refused.c_str());
    return 1;
  }
  if (!r.error.empty()) {
    std::fprintf(stderr, "rallycross: --stage %d: %s\n", *options.stage, r.error.c_str());
    return r.exit_code;
  }
  const nlohmann::json report = StageReport(r);
  // With --report the JSON is a single line; otherwise it is indented by two spaces.
  std::printf("%s\n", options.report ? report.dump().c_str() : report.dump(2).c_str());
  std::fflush(stdout);
  // The report is already out and flushed, so a run with caught failures still delivers its
  // figures and differs only in its exit code.
  if (r.caught_failures != 0) {
    std::fprintf(stderr, "rallycross: --stage %d: %llu script failures were caught: see the log\n", *options.stage,
                 static_cast<unsigned long long>(r.caught_failures));
    return kExitCaughtFailures;
  }
  return 0;
}

}  // namespace rc
