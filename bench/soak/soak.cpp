// The soak: many whole races in one process, through the game's own stage
// runner, printing after each how much memory the process holds, so that
// what a race leaves behind shows as growth.
//
//   build/bench/soak [--trim] [RACES] [STORE]
//
// --trim hands the heap's free memory back to the system after each race,
// before measuring: the growth then shows what the races keep, not the
// allocator's high-water mark (the biggest race so far).
//
// Race i runs stage i mod 18 with car i mod 14 and seed i, the autopilot
// driving, on one settings store for the whole run (as one player's session
// would be). Per race: resident memory (RSS) and its anonymous part (less
// the pages of files such as the executable), each with its growth since
// the first race, heap in use, the objects alive in the circuit's last
// frame; at the end, the growth from the first race to the last.
#include <malloc.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "harness/stage_run.h"
#include "platform/log.h"

namespace {

// A field of /proc/self/status in KiB: VmRSS (all resident memory) or
// RssAnon (the part that is not pages of files such as the executable's
// code, which a new stage touches for the first time).
long StatusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
  }
  return -1;
}

long HeapKiB() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  bool trim = false;
  if (argc > 1 && std::string(argv[1]) == "--trim") {
    trim = true;
    --argc;
    ++argv;
  }
  int races = 500;
  if (argc > 1) {
    const std::string a = argv[1];
    const auto [p, ec] = std::from_chars(a.data(), a.data() + a.size(), races);
    if (ec != std::errc() || p != a.data() + a.size() || races < 1) {
      std::fprintf(stderr, "usage: soak [--trim] [RACES] [STORE]  (RACES a whole number from 1)\n");
      return 2;
    }
  }
  const std::string store =
      argc > 2 ? argv[2] : (std::filesystem::temp_directory_path() / ("rallycross_soak_" + std::to_string(::getpid()) + ".db")).string();
  const bool own_store = argc <= 2;
  rc::SetLogQuiet(true);

  std::printf("race stage car finished sim_s wall_s rss_kib rss_growth_kib anon_kib anon_growth_kib heap_kib live_objects\n");
  long rss_first = 0, anon_first = 0, heap_first = 0, rss_last = 0, anon_last = 0, heap_last = 0, rss_peak = 0;
  int unfinished = 0;
  double wall = 0.0;
  for (int i = 0; i < races; ++i) {
    rc::AppOptions o;
    o.headless = true;
    o.stage = i % 18;
    o.car = i % 14;
    o.seed = static_cast<std::uint32_t>(i);
    o.autopilot = true;
    o.store_path = store;
    const rc::StageRunResult r = rc::RunStage(o);
    if (trim) malloc_trim(0);
    rss_last = StatusKiB("VmRSS");
    anon_last = StatusKiB("RssAnon");
    heap_last = HeapKiB();
    rss_peak = std::max(rss_peak, rss_last);
    if (i == 0) {
      rss_first = rss_last;
      anon_first = anon_last;
      heap_first = heap_last;
    }
    unfinished += r.finished ? 0 : 1;
    wall += r.wall_seconds;
    std::printf("%d %d %d %d %.1f %.3f %ld %+ld %ld %+ld %ld %d\n", i, *o.stage, *o.car, r.finished ? 1 : 0,
                r.sim_seconds, r.wall_seconds, rss_last, rss_last - rss_first, anon_last, anon_last - anon_first,
                heap_last, r.live_objects);
    std::fflush(stdout);
  }
  std::printf("soak%s: %d races, %.1f s of wall (%.3f s a race), %d unfinished; from race 0 to race %d: RSS %+ld KiB "
              "(%ld to %ld, peak %ld), anonymous RSS %+ld KiB (%ld to %ld), heap %+ld KiB (%ld to %ld)\n",
              trim ? " --trim" : "", races, wall, wall / races, unfinished, races - 1, rss_last - rss_first, rss_first, rss_last, rss_peak,
              anon_last - anon_first, anon_first, anon_last, heap_last - heap_first, heap_first, heap_last);
  if (own_store) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(store + suffix, ec);
  }
  return 0;
}
