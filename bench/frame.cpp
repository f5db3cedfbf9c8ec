// Cost of one frame of the runtime: 1000 objects with three scripts each.
#include <benchmark/benchmark.h>

#include "platform/game.h"

namespace {

struct Spin : rc::Script {
  float angle = 0.0f;
  void OnFrame() override { angle += 90.0f * rc::FrameDuration(); }
};
// Copies its target's local position plus 1 in y, so every script reads another object; without a
// target it does nothing.
struct Follow : rc::Script {
  rc::ObjectRef target;
  void OnLateTick() override {
    if (target) object().set_local_position(target->local_position() + rc::Vec3(0, 1, 0));
  }
};
struct Tick : rc::Script {
  int ticks = 0;
  void OnPhysicsTick() override { ++ticks; }
};

// Each object follows the one created before it, forming a chain of 1000 whose first link has no
// target.
void BM_FrameThousandObjects(benchmark::State& state) {
  rc::Runtime rt;
  rc::ObjectRef previous;
  for (int i = 0; i < 1000; ++i) {
    rc::Object& o = rt.CreateObject("o" + std::to_string(i));
    o.AddScript<Spin>();
    o.AddScript<Follow>().target = previous;
    o.AddScript<Tick>();
    previous = o.ref();
  }
  // One frame runs untimed, which keeps first-frame work out of the measurement.
  rt.Frame();
  for (auto _ : state) rt.Frame();
  state.counters["objects"] = rt.object_count();
}
BENCHMARK(BM_FrameThousandObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
