// A classic level played to its result by the pilot, from the loading scene
// on: the level's whole plan of waves, the soldiers fighting back, the kill
// camera and the complete sequence. Budgets, over the level's play (from the
// moment the player takes control to the result; the scene's build and its
// navigation bake before it are reported apart): the play simulated at
// least 200 times faster than real time (simulated seconds over CPU seconds
// of this thread), and its busiest frame under 0.5 ms.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/Budget.h"
#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Autoplay.h"
#include "game/level/hub/AccessibleObjectsHandler.h"

namespace {

/// The level benchmarked: 21 soldiers in groups of up to three.
constexpr int kLevel = 53;
constexpr double kSpeedGoal = 200.0;
constexpr double kBusiestFrameGoal = 0.5e-3;
constexpr int kRepetitions = 3;

struct LevelRun {
  bool won = false;
  double simulatedSeconds = 0;
  double cpuSeconds = 0;
  double busiestFrame = 0;
  double loadCpuSeconds = 0;  ///< the loading scene and the level's build, up to the player's control
  int frames = 0;
};

LevelRun playLevel(uint64_t seed) {
  eng::Log::clear();
  eng::Trace::clear();
  eng::Log::setEnabled(false);
  eng::Prefs::install(eng::PrefStore::openInMemory());
  eng::Random::seed(seed);
  LevelRun run;
  {
    eng::World world;
    content::registerAll(world);
    const autoplay::Mode* classic = autoplay::findMode("classic");
    if (!classic || !classic->route || !classic->pilot || !classic->result) return run;
    classic->route(world, kLevel);
    std::unique_ptr<autoplay::Pilot> pilot = classic->pilot(world, kLevel);
    const double cpuStart = bench::threadCpuSeconds();
    double playFrom = -1, playCpuFrom = 0;
    const int limit = static_cast<int>(classic->longestLevelSeconds * 60.0);
    for (int frame = 0; frame < limit; ++frame) {
      const double before = bench::threadCpuSeconds();
      world.step();
      pilot->afterFrame(world);
      const double after = bench::threadCpuSeconds();
      const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get();
      if (hub && hub->isgamestarted) {
        if (playFrom < 0) {
          playFrom = world.time().unscaledTime;
          playCpuFrom = after;
          run.loadCpuSeconds = after - cpuStart;
        } else {
          run.busiestFrame = std::max(run.busiestFrame, after - before);
        }
      }
      ++run.frames;
      const autoplay::Result result = classic->result(world);
      if (result != autoplay::Result::None) {
        run.won = result == autoplay::Result::Won;
        break;
      }
    }
    if (playFrom >= 0) {
      run.cpuSeconds = bench::threadCpuSeconds() - playCpuFrom;
      run.simulatedSeconds = world.time().unscaledTime - playFrom;
    }
  }
  eng::Prefs::install(nullptr);
  eng::Log::setEnabled(true);
  return run;
}

void BM_ClassicLevel(benchmark::State& state) {
  std::vector<double> speeds, busiest;
  for (auto _ : state) {
    LevelRun run;
    for (int rep = 0; rep < kRepetitions; ++rep) {
      run = playLevel(static_cast<uint64_t>(kLevel));
      if (!run.won) {
        state.SkipWithError("the pilot did not win the level");
        return;
      }
      speeds.push_back(run.simulatedSeconds / run.cpuSeconds);
      busiest.push_back(run.busiestFrame);
    }
    state.counters["simulated_s"] = run.simulatedSeconds;
    state.counters["load_ms"] = run.loadCpuSeconds * 1e3;
    state.counters["frames"] = run.frames;
  }
  const double speed = bench::median(speeds);
  const double frame = bench::median(busiest);
  state.counters["times_real_time"] = speed;
  state.counters["busiest_frame_us"] = frame * 1e6;
  bench::reportSpeed(fmt::format("classic level {}, its play to the result simulated against real time", kLevel), speed,
                     kSpeedGoal, kRepetitions);
  bench::reportCost(fmt::format("classic level {}, its busiest frame of play", kLevel), frame, kBusiestFrameGoal,
                    kRepetitions);
}
BENCHMARK(BM_ClassicLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
