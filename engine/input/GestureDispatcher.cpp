/*
 * Gives each registered recogniser that is still alive the frame's touches, then settles
 * conflicts. beginFrame makes two passes over one snapshot: the first processes the recognisers
 * and notes which entered Began, the second lets each of those fail its running rivals. Both
 * passes keep the order of adding, which decides ties.
 */
#include "engine/input/GestureDispatcher.h"

#include <algorithm>

namespace eng {

GestureDispatcher& GestureDispatcher::current() { return World::current().system<GestureDispatcher>(); }

void GestureDispatcher::add(const std::shared_ptr<GestureRecognizer>& recognizer) {
  if (recognizer && !contains(*recognizer)) recognizers_.push_back(recognizer);
}

void GestureDispatcher::remove(GestureRecognizer& recognizer) {
  // Entries whose recogniser is gone are swept out along the way.
  std::erase_if(recognizers_, [&](const std::weak_ptr<GestureRecognizer>& w) {
    auto r = w.lock();
    return !r || r.get() == &recognizer;
  });
  recognizer.reset();
}

bool GestureDispatcher::contains(const GestureRecognizer& recognizer) const {
  return std::any_of(recognizers_.begin(), recognizers_.end(),
                     [&](const std::weak_ptr<GestureRecognizer>& w) { return w.lock().get() == &recognizer; });
}

size_t GestureDispatcher::count() const {
  return static_cast<size_t>(std::count_if(recognizers_.begin(), recognizers_.end(),
                                           [](const std::weak_ptr<GestureRecognizer>& w) { return !w.expired(); }));
}

void GestureDispatcher::beginFrame() {
  std::erase_if(recognizers_, [](const std::weak_ptr<GestureRecognizer>& w) { return w.expired(); });
  // Without a DeviceInput the recognisers still run, on an empty list, so their states keep
  // advancing.
  static const std::vector<Touch> kNoTouches;
  const DeviceInput* device = world_.findSystem<DeviceInput>();
  const std::vector<Touch>& touches = device ? device->touches() : kNoTouches;
  const double now = world_.time().unscaledTime;

  // A snapshot: callbacks may add or remove recognisers.
  std::vector<std::shared_ptr<GestureRecognizer>> live;
  // The shared pointers also keep each recogniser alive until the frame is done, which the raw
  // pointers in began rely on.
  for (const auto& w : recognizers_)
    if (auto r = w.lock()) live.push_back(std::move(r));

  std::vector<GestureRecognizer*> began;
  for (const auto& r : live) {
    const bool wasRunning = r->state() == GestureState::Began || r->state() == GestureState::Executing;
    r->process(touches, now);
    if (!wasRunning && r->state() == GestureState::Began) began.push_back(r.get());
  }
  for (GestureRecognizer* winner : began) {
    // If A and B both begin and A was added first, A fails B, and B is skipped here.
    if (winner->state() == GestureState::Failed) continue;  // lost to an earlier one
    for (const auto& other : live) {
      const bool running = other->state() == GestureState::Began || other->state() == GestureState::Executing;
      if (other.get() != winner && running && !winner->allowedWith(*other)) other->fail();
    }
  }
}

}  // namespace eng
