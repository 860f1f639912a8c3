#pragma once
// The headless harness every test that spans frames stands on: a fresh world
// with a fixed frame step, a seeded random source, an in-memory preference
// store, empty post queues, the kits' fakes as a fresh program has them, and
// helpers to step time and read the log.

#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng::test {

class SimHarness {
 public:
  explicit SimHarness(uint64_t seed = 1, float frameStep = 1.0f / 60.0f);
  ~SimHarness();

  World& world() { return *world_; }
  void frames(int n) { world_->stepFrames(n); }
  void seconds(double s) { world_->stepSeconds(s); }
  bool logged(std::string_view text) const { return Log::contains(text); }

  /// Registers a scene built by `build` and loads it at once.
  void loadScene(std::string name, BuildList::Builder build);

 private:
  std::unique_ptr<World> world_;
};

}  // namespace eng::test
