/*
 * Work posted here waits in one process-wide queue, and each post also makes sure that a KitSystem
 * will be there to drain it at a frame's start.
 */
#include "engine/kits/KitTasks.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/kits/Kits.h"

namespace eng::kits {
namespace {
std::vector<std::function<void()>>& queue() {
  static std::vector<std::function<void()>> q;
  return q;
}
}  // namespace

void KitTasks::post(std::function<void()> work) {
  queue().push_back(std::move(work));
  needKitSystem();
}

void KitTasks::drain() {
  std::vector<std::function<void()>> batch;
  // Swapping first leaves the queue empty, so a task that posts more work does not grow the vector
  // being walked.
  batch.swap(queue());
  for (auto& work : batch) work();
}

size_t KitTasks::pending() { return queue().size(); }

void KitTasks::clear() {
  std::vector<std::function<void()>> dropped;
  dropped.swap(queue());
}

void KitSystem::beginFrame() {
  KitTasks::drain();
  fakes().ads.tick(Trace::now());
}

void needKitSystem() {
  if (World::exists() && World::current().findSystem<KitSystem>()) return;
  MainThread::post([] {
    if (World::exists()) World::current().system<KitSystem>();
  });
}

}  // namespace eng::kits
