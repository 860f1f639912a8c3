#include "tests/support/SimHarness.h"

#include "engine/core/Calendar.h"
#include "engine/core/MainThread.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "engine/kits/Kits.h"
#include "engine/prefs/Prefs.h"

namespace eng::test {

SimHarness::SimHarness(uint64_t seed, float frameStep) {
  // Every test starts as a fresh program does: no work left queued by the
  // test before, and the kits as the program starts them.
  MainThread::clear();
  kits::resetFakes();
  Log::clear();
  Trace::clear();
  Random::seed(seed);
  Calendar::reset();
  Platform::reset();
  Prefs::install(PrefStore::openInMemory());
  world_ = std::make_unique<World>();
  world_->time().frameStep = frameStep;
}

SimHarness::~SimHarness() { world_.reset(); }

void SimHarness::loadScene(std::string name, BuildList::Builder build) {
  const int index = world_->buildList().add(std::move(name), std::move(build));
  world_->loadScene(index);
  world_->step();
}

}  // namespace eng::test
