// Per-frame cost of the kernel's loop.
#include <benchmark/benchmark.h>

#include "bench/Budget.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

// Does nothing, but overrides update, so the loop must call it every frame.
class Idle : public eng::Behaviour {
 public:
  int frames = 0;
  void update() override { ++frames; }
};

// Has no per-frame hook: the loop should not pay for it at all.
class Passive : public eng::Behaviour {};

template <class T>
void frameLoop(benchmark::State& state) {
  eng::World world;
  for (int i = 0; i < state.range(0); ++i) world.create("B").addComponent<T>();
  world.step();
  for (auto _ : state) world.step();
  state.SetItemsProcessed(state.iterations());
}

void BM_FrameWithIdleBehaviours(benchmark::State& state) { frameLoop<Idle>(state); }
void BM_FrameWithPassiveBehaviours(benchmark::State& state) { frameLoop<Passive>(state); }
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(1000);
BENCHMARK(BM_FrameWithPassiveBehaviours)->Arg(1000);

class Ticker : public eng::Behaviour {
 public:
  eng::Routine Loop() {
    for (;;) co_await eng::waitSeconds(0.5f);
  }
};

void startTickers(eng::World& world, int64_t count) {
  for (int64_t i = 0; i < count; ++i) {
    auto& t = world.create("R").addComponent<Ticker>();
    t.startRoutine(t.Loop());
  }
  world.step();
}

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
  eng::World world;
  startTickers(world, state.range(0));
  for (auto _ : state) world.step();
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(1000);

// The budget: a frame with 1,000 routines waiting costs under 10 us. Each
// run steps 3,000 frames (every routine comes due 100 times); the median of
// the runs' CPU time per frame is reported.
void BM_WaitingRoutinesBudget(benchmark::State& state) {
  constexpr int kRuns = 9;
  eng::World world;
  startTickers(world, 1000);
  double perFrame = 0;
  for (auto _ : state) perFrame = bench::medianCpuSecondsPerCall([&] { world.step(); }, kRuns, 3000);
  state.counters["us_per_frame"] = perFrame * 1e6;
  bench::reportCost("a frame with 1,000 waiting routines", perFrame, 10e-6, kRuns);
}
BENCHMARK(BM_WaitingRoutinesBudget)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
