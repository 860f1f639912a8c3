#pragma once
// The analytics kit's own task queue. Its completions (dependency check,
// remote-configuration defaults, fetch and activation) run here, as on the
// kit's task thread, not on the main thread's post queue: the queue is
// drained once a frame, at the start of the frame right after the main
// thread's posted work (KitSystem's beginFrame). Work queued while it drains
// waits for the next frame, so a run is deterministic.
//
// The KitSystem is made in the current world the first time a kit needs it.

#include <cstddef>
#include <functional>

#include "engine/core/World.h"

namespace eng::kits {

class KitTasks {
 public:
  static void post(std::function<void()> work);
  /// Runs what was queued before the call.
  static void drain();
  static size_t pending();
  /// Drops what is queued without running it (a fresh program's queue).
  static void clear();
};

/// Drains the analytics task queue and keeps the fakes' clocks (an advert
/// that closes by itself).
class KitSystem final : public System {
 public:
  explicit KitSystem(World&) {}
  void beginFrame() override;
  int order() const override { return -50; }
};

/// Makes sure the current world has a KitSystem by the next frame's start.
/// Safe anywhere, also inside another system's hook: the system is made
/// from the main thread's post queue, before the frame's systems run.
void needKitSystem();

}  // namespace eng::kits
