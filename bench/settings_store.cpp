// The settings store: a durable write (one commit, fsynced, on a real file),
// the same write in memory, and reads on a store of ~300 keys (the game's
// schema has about that many: 12 x 18 points keys, 18 flags, names, ...).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/settings_store.h"

namespace {

using rc::SettingsStore;

// A temporary folder, removed at the end. Under $RC_BENCH_DIR when set (to
// measure a particular disk), else under $TMPDIR or /tmp.
class BenchFolder {
 public:
  BenchFolder() {
    const char* base = std::getenv("RC_BENCH_DIR");
    if (base == nullptr) base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base != nullptr ? base : "/tmp") + "/rc_store_bench_XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (::mkdtemp(buf.data()) != nullptr) path_ = buf.data();
  }
  ~BenchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void Fill(SettingsStore& s) {
  SettingsStore::Batch batch(s);
  for (int p = 0; p < 12; ++p)
    for (int r = 0; r < 18; ++r)
      s.SetInt("PUNTUACION_PLAYER_" + std::to_string(p) + "_CIRCUITO_" + std::to_string(r), p + r);
  for (int c = 0; c < 18; ++c) s.SetInt("CarreraCircuito_" + std::to_string(c) + "_Disputada", c % 2);
  for (int p = 1; p <= 5; ++p) s.SetString("NombrePilotoIA_" + std::to_string(p), "PILOTO");
  for (int i = 0; i < 60; ++i) s.SetFloat("extra_float_" + std::to_string(i), i * 0.5f);
  s.SetString("NombrePiloto", "Ana");
  s.SetInt("EXP", 1200);
  s.SetString("Control", "Volante");
}

std::unique_ptr<SettingsStore> OpenFile(benchmark::State& state, BenchFolder& dir) {
  rc::SetLogQuiet(true);
  if (dir.path().empty()) {
    state.SkipWithError("cannot make a temporary folder");
    return nullptr;
  }
  auto s = SettingsStore::Open(dir.path() + "/settings.db");
  if (s->in_memory()) {
    state.SkipWithError("the store fell back to memory");
    return nullptr;
  }
  Fill(*s);
  return s;
}

// One SetInt outside a batch: a committed, fsynced transaction.
void BM_SetIntDurable(benchmark::State& state) {
  BenchFolder dir;
  auto s = OpenFile(state, dir);
  if (!s) return;
  int i = 0;
  for (auto _ : state) s->SetInt("EXP", ++i);
  state.counters["keys"] = s->Count();
}
BENCHMARK(BM_SetIntDurable)->UseRealTime();

// 100 SetInt in one Batch: the commit (and its fsync) is paid once.
void BM_SetIntBatchOf100(benchmark::State& state) {
  BenchFolder dir;
  auto s = OpenFile(state, dir);
  if (!s) return;
  int i = 0;
  for (auto _ : state) {
    SettingsStore::Batch batch(*s);
    for (int k = 0; k < 100; ++k) s->SetInt("PUNTUACION_PLAYER_0_CIRCUITO_" + std::to_string(k % 18), ++i);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_SetIntBatchOf100)->UseRealTime();

void BM_SetIntInMemory(benchmark::State& state) {
  rc::SetLogQuiet(true);
  auto s = SettingsStore::OpenInMemory();
  Fill(*s);
  int i = 0;
  for (auto _ : state) s->SetInt("EXP", ++i);
}
BENCHMARK(BM_SetIntInMemory);

void BM_GetInt(benchmark::State& state) {
  BenchFolder dir;
  auto s = OpenFile(state, dir);
  if (!s) return;
  const std::string key = "PUNTUACION_PLAYER_3_CIRCUITO_11";
  for (auto _ : state) benchmark::DoNotOptimize(s->GetInt(key, -1));
  state.counters["keys"] = s->Count();
}
BENCHMARK(BM_GetInt);

void BM_GetIntAbsent(benchmark::State& state) {
  BenchFolder dir;
  auto s = OpenFile(state, dir);
  if (!s) return;
  for (auto _ : state) benchmark::DoNotOptimize(s->GetInt("NumeroCarreraActual", -1));
}
BENCHMARK(BM_GetIntAbsent);

void BM_GetString(benchmark::State& state) {
  BenchFolder dir;
  auto s = OpenFile(state, dir);
  if (!s) return;
  for (auto _ : state) benchmark::DoNotOptimize(s->GetString("NombrePiloto", "---"));
}
BENCHMARK(BM_GetString);

void BM_GetIntInMemory(benchmark::State& state) {
  rc::SetLogQuiet(true);
  auto s = SettingsStore::OpenInMemory();
  Fill(*s);
  const std::string key = "PUNTUACION_PLAYER_3_CIRCUITO_11";
  for (auto _ : state) benchmark::DoNotOptimize(s->GetInt(key, -1));
}
BENCHMARK(BM_GetIntInMemory);

// Opening an existing store (the check, WAL set-up and the write probe).
void BM_Open(benchmark::State& state) {
  BenchFolder dir;
  { auto s = OpenFile(state, dir); if (!s) return; }
  for (auto _ : state) benchmark::DoNotOptimize(SettingsStore::Open(dir.path() + "/settings.db"));
}
BENCHMARK(BM_Open)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
