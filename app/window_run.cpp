#include "app/window_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/aviso_guardado.h"
#include "harness/process_clock.h"
#include "harness/race_recorder.h"
#include "harness/stage_run.h"
#include "harness/touch_script_file.h"
#include "content/content.h"
#include "content/scenes/touch_zones.h"
#include "platform/audio.h"
#include "platform/audio_device.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/window.h"
#include "state/variables_globales.h"

namespace rc {
namespace {

struct Shot {
  double at;         // seconds of game time
  std::string name;  // as written on the command line
};

// Turns the given times into shots in ascending order; the first bad one prints an error and makes
// the result false. The whole text must be a number: for "12.5s" the conversion stops after 4 of 5
// characters, so it is refused.
bool ParseShots(const std::vector<std::string>& texts, std::vector<Shot>& shots) {
  for (const std::string& t : texts) {
    std::size_t used = 0;
    double at = -1.0;
    try {
      at = std::stod(t, &used);
    } catch (const std::exception&) {
      // An empty text also has size 0 and so passes the length test below; it is refused because
      // `at` is still -1.
      used = 0;
    }
    // Written as a negated comparison so that "nan", which std::stod accepts, is refused as well.
    if (used != t.size() || !(at >= 0.0)) {
      std::fprintf(stderr, "rallycross: --screenshot-at takes seconds of game time (0 or more), got '%s'\n",
                   t.c_str());
      return false;
    }
    shots.push_back(Shot{at, t});
  }
  // The frame loop walks the shots with a single index and looks only at the next one, so they
  // must be in time order.
  std::sort(shots.begin(), shots.end(), [](const Shot& a, const Shot& b) { return a.at < b.at; });
  return true;
}

// The process's peak resident memory, from the kernel's own count.
double PeakRssMb() {
  // The kernel gives the figure in kB, so 204800 is returned as 200. Where the file or the entry
  // is absent the result is 0.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0.0;
}

// Takes a copy because nth_element reorders it. With an even count the upper of the two middle
// values is returned: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

}  // namespace

int RunWindow(const AppOptions& options) {
  const int stage = options.stage.value_or(0);
  if (stage < 0 || stage > 17) {
    std::fprintf(stderr, "rallycross: --stage takes a stage from 0 to 17, got %d\n", stage);
    return 2;
  }
  if (options.car && (*options.car < 0 || *options.car > 13)) {
    std::fprintf(stderr, "rallycross: --car takes a car from 0 to 13, got %d\n", *options.car);
    return 2;
  }
  std::vector<Shot> shots;
  if (!ParseShots(options.screenshot_at, shots)) return 2;
  std::vector<TouchEvent> touches;
  if (!options.script_path.empty()) {
    if (const std::string error = ReadTouchScript(options.script_path, touches); !error.empty()) {
      std::fprintf(stderr, "rallycross: %s\n", error.c_str());
      return 2;
    }
  }

  RuntimeOptions ro;
  ro.headless = false;
  ro.store_path = options.store_path.empty() ? DefaultStorePath() : options.store_path;
  ro.seed = options.seed;
  ro.screen_width = options.screen_width;
  ro.screen_height = options.screen_height;
  ro.ads = options.ads;
  ro.open_urls = true;
  Runtime rt(ro);
  if (rt.settings().refused()) {
    std::fprintf(stderr, "rallycross: %s\n", rt.settings().problem().c_str());
    return 1;
  }

  WindowOptions wo;
  wo.width = options.screen_width;
  wo.height = options.screen_height;
  std::string error;
  std::unique_ptr<GameWindow> window = GameWindow::Open(rt, wo, error);
  if (!window) {
    std::fprintf(stderr, "rallycross: %s (use --headless to run without a window)\n", error.c_str());
    return 1;
  }
  GameWindow& win = *window;
  if (!options.autopilot) {
    win.SetKeyTouches(RaceKeyBindings());
    win.SetPadTouches(RacePadBindings());
  }
  win.SetKeyHelp(
      "Flechas o WASD: acelerar, frenar y girar\n"
      "Espacio: frenar y marcha atrás\n"
      "C: cambiar la cámara\n"
      "Esc o P: pausa\n"
      "Mando: gatillo derecho o A acelera, gatillo izquierdo o B frena,\n"
      "  stick izquierdo o cruceta gira, Y o Back cámara, Start pausa\n"
      "Menús: flechas, Tab o cruceta mueven el foco; Intro, Espacio o A\n"
      "  pulsan; Esc o B vuelven al menú principal\n"
      "F11 o Alt+Intro: pantalla completa\n"
      "F1: ocultar esta ayuda");
  rt.AddSystem(std::move(window));  // first: input is sampled before anything reads it
  if (!options.script_path.empty()) PlayTouchScript(rt, std::move(touches));
  rt.AddSystem(MakePhysicsWorld());
  rt.AddSystem(MakeAudio(rt));  // the sound device, or silence where there is none
  RegisterContent(rt);
  CrearAvisoGuardado(rt);

  std::string scene = options.scene;
  if (options.stage) {
    if (options.car) VariablesGlobales::coche_seleccionado = *options.car;
    if (const std::string why = BeginStage(rt, stage); !why.empty()) {
      std::fprintf(stderr, "rallycross: --stage %d: %s\n", stage, why.c_str());
      return 1;
    }
    scene = std::string(VariablesGlobales::NombreEscenaCircuito(stage));
  } else if (scene.empty()) {
    // The whole game, from its first scene: the menus start the races.
    scene = kFirstScene;
    rt.LoadSceneNow(scene);
  } else if (!rt.HasScene(scene)) {
    std::fprintf(stderr, "rallycross: unknown scene '%s'\n", scene.c_str());
    return 2;
  } else {
    PrepareStartAt(scene);
    rt.LoadSceneNow(scene);
  }
  if (options.autopilot) AddAutopilot(rt);

  using Clock = std::chrono::steady_clock;
  // Per frame, for the report: our time until the swap, and the draw calls.
  std::vector<double> frame_ms, render_ms;
  // And the CPU this thread spent on the whole frame, swap included: the
  // wall time above also counts waits for the GL driver and for a busy machine.
  std::vector<double> frame_cpu_ms;
  std::vector<int> draw_calls;
  std::size_t next_shot = 0;
  long long frames = 0;
  float top_speed = 0.0f;  // the player's, m/s
  double first_frame_s = -1.0;
  // The last race of the run, for the report: a new recorder each time a
  // circuit scene loads (the menus may start one race after another).
  std::optional<RaceRecorder> recorder;
  std::size_t race_load = 0;  // scene loads when the recorded race's scene came
  std::string race_scene;
  const auto wall0 = Clock::now();
  auto last = Clock::now();
  float dt = 1.0f / static_cast<float>(std::max(1, rt.target_frame_rate()));
  while (!rt.quit_requested() && (!options.frames || frames < *options.frames)) {
    const auto start = Clock::now();
    const double cpu0 = ThreadCpuSeconds();
    rt.set_frame_time(dt);
    // A shot due within this frame is taken at its end. Unscaled time, so
    // that a shot of the paused race is taken too.
    const double after = rt.time().unscaled_time + static_cast<double>(dt);
    while (next_shot < shots.size() && shots[next_shot].at <= after) {
      rt.CaptureScreen("shot-" + shots[next_shot].name + ".png");
      ++next_shot;
    }
    rt.Frame();
    ++frames;
    frame_cpu_ms.push_back((ThreadCpuSeconds() - cpu0) * 1000.0);
    frame_ms.push_back((std::chrono::duration<double>(Clock::now() - start).count() - win.last_swap_seconds()) * 1000.0);
    render_ms.push_back(win.last_render_seconds() * 1000.0);
    draw_calls.push_back(win.stats().draw_calls);
    if (first_frame_s < 0.0 && rt.active_scene() == scene) first_frame_s = SecondsSinceProcessStart();
    if (StageOfScene(rt.active_scene())) {
      if (recorder && race_load == rt.scene_history().size()) {
        recorder->AfterFrame();
      } else if (const ObjectRef car = rt.FindByTag("Player")) {
        recorder.emplace(rt, car);
        race_load = rt.scene_history().size();
        race_scene = rt.active_scene();
      }
    }
    if (const ObjectRef car = rt.FindByTag("Player")) {
      if (const auto body = car->GetScript<RigidBody>()) top_speed = std::max(top_speed, glm::length(body->velocity()));
    }
    if (!shots.empty() && next_shot == shots.size()) break;  // the last shot is written
    // Keep to the target frame rate where the swap does not wait for the screen.
    const auto budget = std::chrono::duration<double>(1.0 / std::max(1, rt.target_frame_rate()));
    std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(budget));
    const auto now = Clock::now();
    dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.001f, 0.1f);
    last = now;
  }

  LogInfo("window closed after {} frames, {:.2f} s of game time, in scene '{}'", frames, rt.time().time,
          rt.active_scene());
  if (options.report) {
    // The stage run's fields, then what only a window has.
    StageRunResult r;
    r.scene = scene;
    r.final_scene = rt.active_scene();
    if (recorder) recorder->Finish(r);
    NoteProgressSaved(rt.settings(), r);
    r.start_seconds = first_frame_s;
    r.wall_seconds = std::chrono::duration<double>(Clock::now() - wall0).count();
    r.caught_failures = rt.caught_failures();
    nlohmann::json report = StageReport(r);
    report["frames"] = frames;
    report["scenes"] = rt.scene_history();
    report["race_scene"] = race_scene;
    report["player_top_speed_kmh"] = top_speed * 3.6f;
    report["frame_ms_median"] = Median(frame_ms);
    report["render_ms_median"] = Median(render_ms);
    report["frame_cpu_ms_median"] = Median(frame_cpu_ms);
    report["draw_calls_median"] = Median(std::vector<double>(draw_calls.begin(), draw_calls.end()));
    report["draw_calls_max"] = draw_calls.empty() ? 0 : *std::max_element(draw_calls.begin(), draw_calls.end());
    report["peak_rss_mb"] = PeakRssMb();
    std::printf("%s\n", report.dump().c_str());
  }
  std::fflush(stdout);
  if (rt.caught_failures() != 0) {
    std::fprintf(stderr, "rallycross: %llu script failures were caught: see the log\n",
                 static_cast<unsigned long long>(rt.caught_failures()));
    return kExitCaughtFailures;
  }
  return 0;
}

}  // namespace rc
