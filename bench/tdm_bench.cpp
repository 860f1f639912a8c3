// A team-deathmatch match on map 1, four against four, played by the tdm
// pilot from the map's load to its result:
// - BM_TdmBusiestFrame: the costliest frame while all eight participants
//   are in the match and fighting (budget: under 0.5 ms of CPU time in the
//   release build);
// - BM_TdmWholeMatch: simulated seconds of the whole match per CPU second
//   (budget: at least 200x real time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/Budget.h"
#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"
#include "game/level/soldiers/HealthScript.h"
#include "game/level/tdm/TDMManager.h"
#include "game/level/tdm/autoplay/TdmPilot.h"
#include "game/menus/LevelSelectionHandlerV2.h"

namespace {

constexpr int kFrameRate = 60;
constexpr int kMaxFrames = kFrameRate * 600;

struct Match {
  eng::World world;
  TdmPilot pilot;
  std::vector<double> fightingFrames;  ///< CPU seconds of frames with all eight fighting
  double cpuSeconds = 0;
  double simulatedSeconds = 0;
  bool ended = false;

  Match() {
    eng::Log::setEnabled(false);
    eng::Random::seed(3);
    eng::Prefs::install(eng::PrefStore::openInMemory());
    eng::Prefs::setString(PrefKeys::PrivacyStatus, PrefValues::Accepted);
    eng::Prefs::setString(PrefKeys::Pistol, "Purchased");
    eng::Prefs::setString(PrefKeys::FN_Scar, "Purchased");
    content::registerAll(world);
    LevelSelectionHandlerV2::modeSelected = 2;
    LevelSelectionHandlerV2::levelSelected = 1;
    world.loadScene("TDM Map 1");
  }
  ~Match() {
    eng::Log::setEnabled(true);
    LevelSelectionHandlerV2::modeSelected = 1;
  }

  /// Soldiers alive in the match (the player makes the eighth).
  int fighting() const {
    int n = 0;
    for (const Marlowen::HealthScript* s : world.findObjectsOfType<Marlowen::HealthScript>())
      n += !s->isdead && s->health > 0.0f ? 1 : 0;
    return n;
  }

  void play() {
    const double start = world.time().unscaledTime;
    for (int frame = 0; frame < kMaxFrames; ++frame) {
      const double before = bench::threadCpuSeconds();
      world.step();
      pilot.afterFrame(world);
      const double spent = bench::threadCpuSeconds() - before;
      cpuSeconds += spent;
      const TDMManager* match = TDMManager::Instance.get();
      if (match && match->playStarted && !match->matchEnded && fighting() == 7) fightingFrames.push_back(spent);
      if (match && match->matchResult != TDMManager::MatchResult::None) {
        ended = true;
        break;
      }
    }
    simulatedSeconds = world.time().unscaledTime - start;
  }
};

void BM_TdmBusiestFrame(benchmark::State& state) {
  for (auto _ : state) {
    Match m;
    m.play();
    if (!m.ended) state.SkipWithError("the match did not end");
    if (m.fightingFrames.empty()) state.SkipWithError("the seven soldiers were never all in the match");
    const double busiest = m.fightingFrames.empty() ? 0 : *std::max_element(m.fightingFrames.begin(), m.fightingFrames.end());
    state.counters["busiest_us"] = busiest * 1e6;
    state.counters["median_us"] = bench::median(m.fightingFrames) * 1e6;
    state.counters["fighting_frames"] = static_cast<double>(m.fightingFrames.size());
    bench::reportCost("tdm 4v4 on map 1, the busiest frame with all eight fighting", busiest, 0.5e-3, 1);
  }
}
BENCHMARK(BM_TdmBusiestFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TdmWholeMatch(benchmark::State& state) {
  for (auto _ : state) {
    Match m;
    m.play();
    if (!m.ended) state.SkipWithError("the match did not end");
    const double speed = m.cpuSeconds > 0 ? m.simulatedSeconds / m.cpuSeconds : 0;
    state.counters["simulated_s"] = m.simulatedSeconds;
    state.counters["times_real_time"] = speed;
    bench::RatioRuns runs;
    // Reported as real time over simulated time, so the budget reads as a
    // ratio to stay under: 1/200.
    runs.ratios = {1.0 / speed};
    runs.median = runs.ratios.front();
    bench::reportRatio("tdm whole match on map 1, CPU time over simulated time (200x real time = 0.005x)", runs,
                       1.0 / 200.0);
  }
}
BENCHMARK(BM_TdmWholeMatch)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
