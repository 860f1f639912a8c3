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
  int alive_[2] = {0, 0};
  int spawnsSeen_ = 0;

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
      // The count of fighters is the benchmark's own look, outside the
      // timing. A frame counts when all seven soldiers were already in the
      // match two frames before (a soldier's spawn and its first frame are
      // a spawn's cost, not the fight's).
      const TDMManager* match = TDMManager::Instance.get();
      const int now = match && match->playStarted && !match->matchEnded ? fighting() : 0;
      if (now == 7 && alive_[0] == 7 && alive_[1] == 7 && spawnsSeen_ == match->spawnCount)
        fightingFrames.push_back(spent);
      alive_[0] = alive_[1];
      alive_[1] = now;
      spawnsSeen_ = match ? match->spawnCount : 0;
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
    // The busiest frame of each of three matches; the budget takes their
    // median, so that a moment of the machine's own load in one run is not
    // taken for the game's.
    constexpr int kRuns = 3;
    std::vector<double> busiest, medians;
    for (int i = 0; i < kRuns; ++i) {
      Match m;
      m.play();
      if (!m.ended || m.fightingFrames.empty()) {
        state.SkipWithError("the match did not end, or the seven soldiers were never all in it");
        return;
      }
      busiest.push_back(*std::max_element(m.fightingFrames.begin(), m.fightingFrames.end()));
      medians.push_back(bench::median(m.fightingFrames));
    }
    const double frame = bench::median(busiest);
    state.counters["busiest_us"] = frame * 1e6;
    state.counters["median_us"] = bench::median(medians) * 1e6;
    bench::reportCost("tdm 4v4 on map 1, the busiest frame with all eight fighting (median of 3 matches)", frame,
                      0.5e-3, kRuns);
  }
}
BENCHMARK(BM_TdmBusiestFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TdmWholeMatch(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<double> speeds;
    double simulated = 0;
    for (int i = 0; i < 3; ++i) {
      Match m;
      m.play();
      if (!m.ended) state.SkipWithError("the match did not end");
      simulated = m.simulatedSeconds;
      speeds.push_back(m.cpuSeconds > 0 ? m.simulatedSeconds / m.cpuSeconds : 0);
    }
    const double speed = bench::median(speeds);
    state.counters["simulated_s"] = simulated;
    state.counters["times_real_time"] = speed;
    bench::reportSpeed("tdm whole match on map 1, simulated time over CPU time", speed, 200.0, 3);
  }
}
BENCHMARK(BM_TdmWholeMatch)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
