// A whole race simulated headless: simulated seconds per wall second. And a
// whole championship through the menus (target: under a minute on one core).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "harness/championship_run.h"
#include "harness/stage_run.h"
#include "platform/log.h"

namespace {

// Times whole races from start to finish, with the autopilot driving and a fixed seed so that
// repeated runs of a stage race under the same options.
void BM_WholeRace(benchmark::State& state) {
  rc::SetLogQuiet(true);
  const int stage = static_cast<int>(state.range(0));
  double sim = 0.0, wall = 0.0;
  for (auto _ : state) {
    // The process id keeps benchmark processes running at the same time on separate stores.
    const std::string store = "/tmp/bench_race_" + std::to_string(::getpid()) + ".db";
    std::filesystem::remove(store);
    rc::AppOptions o;
    o.headless = true;
    o.stage = stage;
    o.car = 0;
    o.seed = 7;
    o.autopilot = true;
    o.store_path = store;
    const rc::StageRunResult r = rc::RunStage(o);
    sim += r.sim_seconds;
    wall += r.wall_seconds;
    std::filesystem::remove(store);
  }
  // Totals are divided, not per-race ratios: 120 simulated seconds in 4 wall seconds give 30.
  state.counters["sim_s_per_wall_s"] = wall > 0 ? sim / wall : 0.0;
  state.counters["sim_s"] = benchmark::Counter(sim, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeRace)->Arg(0)->Arg(10)->Arg(14)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WholeChampionship(benchmark::State& state) {
  rc::SetLogQuiet(true);
  double sim = 0.0;
  for (auto _ : state) {
    rc::ChampionshipOptions o;  // a store in memory: a fresh one
    o.seed = 7;
    const rc::ChampionshipResult r = rc::RunChampionship(o);
    if (!r.error.empty() || !r.problems.empty()) state.SkipWithError("the championship did not run by the rules");
    sim += r.sim_seconds;
  }
  state.counters["sim_s"] = benchmark::Counter(sim, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeChampionship)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
