// The busiest frame of a boss wave: the boss scene at boss index 0 with the
// player standing at the post (it does not die: a benchmark measures a
// steady fight), and all three waves started at once, so that every unit
// of the level fights together: fifteen soldiers of three squads running
// to cover and firing, the drop aircraft's paratroopers, the helicopters,
// the jeep and the tank. The cost of each frame of the fight is taken on
// this thread's CPU clock; for each frame the median of the runs counts,
// and the busiest frame is the most expensive of those (goal: 0.5 ms).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/Budget.h"
#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/boss/waves/WavesSystem.h"
#include "game/core/PrefKeys.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/FPSPlayer.h"

namespace {

constexpr int kRuns = 5;
/// Frames of the fight measured: 20 s at 60 Hz.
constexpr int kFrames = 1200;

/// The CPU seconds of each frame of one fight; `soldiers` is the most
/// soldiers seen at once.
std::vector<double> fight(int& soldiers) {
  eng::Log::setEnabled(false);
  eng::Prefs::install(eng::PrefStore::openInMemory());
  eng::Prefs::setString(PrefKeys::PrivacyStatus, PrefValues::Accepted);
  eng::World world;
  content::registerAll(world);
  LevelSelectionHandlerV2::modeSelected = 1;
  LevelSelectionHandlerV2::levelSelected = 5;
  world.loadScene("Map_v2_ Boss Level");
  world.stepFrames(3);
  if (const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get())
    if (FPSPlayer* player = hub->playerData.fpsPlayerScript.get()) player->invulnerable = true;
  if (WavesSystem* director = WavesSystem::instance.get()) {
    director->EnemyWaves();
    director->EnemyWaves();
  }
  std::vector<double> frames;
  frames.reserve(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    const double before = bench::threadCpuSeconds();
    world.step();
    frames.push_back(bench::threadCpuSeconds() - before);
    if (i % 60 == 0) soldiers = std::max(soldiers, static_cast<int>(world.findObjectsOfType<AiControllor>().size()));
  }
  eng::Log::setEnabled(true);
  return frames;
}

void BM_BossWaveBusiestFrame(benchmark::State& state) {
  for (auto _ : state) {
    int soldiers = 0;
    std::vector<std::vector<double>> runs;
    for (int r = 0; r < kRuns; ++r) runs.push_back(fight(soldiers));
    double busiest = 0;
    for (int f = 0; f < kFrames; ++f) {
      std::vector<double> at;
      for (const std::vector<double>& run : runs) at.push_back(run[static_cast<size_t>(f)]);
      busiest = std::max(busiest, bench::median(at));
    }
    state.counters["busiest_frame_us"] = busiest * 1e6;
    state.counters["soldiers"] = soldiers;
    bench::reportCost("a boss wave (all three waves of boss index 0 at once), its busiest frame", busiest, 0.5e-3,
                      kRuns);
  }
  BossModeOrganizer::bossModePaused = BossModeOrganizer::bossModeStopped = false;
}
BENCHMARK(BM_BossWaveBusiestFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
