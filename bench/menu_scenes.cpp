// Loading each menu scene headless: the builder, the creation hooks and the
// first frame, as a player waits for it after a tap. Target: at most 50 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <string_view>

#include "content/content.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/runtime.h"
#include "state/escenas.h"

namespace {

constexpr std::string_view kMenuScenes[] = {
    rc::escenas::kInicio,          rc::escenas::kPresentacion,    rc::escenas::kIdioma,
    rc::escenas::kPromocion,       rc::escenas::kMenuPrincipal,   rc::escenas::kIntroducirNombre,
    rc::escenas::kSeleccionCoche,  rc::escenas::kSeleccionCircuitos, rc::escenas::kPrecarga,
    rc::escenas::kIntermedia,      rc::escenas::kResultado,       rc::escenas::kClasificacion,
    rc::escenas::kLogros,          rc::escenas::kOpcionesControl, rc::escenas::kAlertaBorrarDatos,
};

void LoadScene(benchmark::State& state, std::string_view scene) {
  rc::SetLogQuiet(true);
  rc::Runtime rt;
  rt.AddSystem(rc::MakePhysicsWorld());
  rt.AddSystem(rc::MakeHeadlessAudio(rt));
  rc::RegisterContent(rt);
  // From another menu, as the game goes: what the last scene leaves is unloaded too.
  const std::string_view from = scene == rc::escenas::kMenuPrincipal ? rc::escenas::kLogros : rc::escenas::kMenuPrincipal;
  rt.LoadSceneNow(from);
  rt.Frame();
  // The first load of the process too: whatever is made once and kept.
  const auto t0 = std::chrono::steady_clock::now();
  rt.LoadSceneNow(scene);
  rt.Frame();
  state.counters["first_load_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  for (auto _ : state) {
    state.PauseTiming();
    rt.LoadSceneNow(from);
    rt.Frame();
    state.ResumeTiming();
    rt.LoadSceneNow(scene);
    rt.Frame();
  }
  state.counters["objects"] = rt.object_count();
}

const bool registered = [] {
  for (std::string_view scene : kMenuScenes) {
    benchmark::RegisterBenchmark(("BM_LoadMenuScene/" + std::string(scene)).c_str(),
                                 [scene](benchmark::State& s) { LoadScene(s, scene); })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
