// Wall time from program start to the main menu, with simulated waits run as
// fast as they go (a returning player: privacy already accepted).
#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"

namespace {

void BM_StartupToMainMenu(benchmark::State& state) {
  for (auto _ : state) {
    eng::Log::clear();
    eng::Trace::clear();
    eng::Prefs::install(eng::PrefStore::openInMemory());
    eng::Prefs::setString(PrefKeys::PrivacyStatus, PrefValues::Accepted);
    eng::World world;
    content::registerAll(world);
    world.loadScene(0);
    int frames = 0;
    while (world.activeScene().buildIndex != 2 && frames < 60 * 120) {
      world.step();
      ++frames;
    }
    if (world.activeScene().buildIndex != 2) state.SkipWithError("the menu was not reached");
    state.counters["frames"] = frames;
  }
}
BENCHMARK(BM_StartupToMainMenu)->Unit(benchmark::kMillisecond);

}  // namespace
