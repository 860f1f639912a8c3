#pragma once
// Feeds the frame's touches to the registered gesture recognisers, in the
// order they were added, at the start of each frame (after the device input
// and the touch controls have latched). A recogniser that begins fails the
// other running ones it is not allowed to run with; of two that begin on
// the same frame the earlier-added one wins.
//
// The dispatcher does not own the recognisers: a component keeps its own
// and adds them while it is enabled. A recogniser that is destroyed without
// being removed simply drops out.

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/GestureRecognizer.h"

namespace eng {

class GestureDispatcher final : public System {
 public:
  explicit GestureDispatcher(World& world) : world_(world) {}
  /// The current world's dispatcher.
  static GestureDispatcher& current();

  /// Adding one that is already there does nothing.
  void add(const std::shared_ptr<GestureRecognizer>& recognizer);
  /// Removes it and resets it to Possible.
  void remove(GestureRecognizer& recognizer);
  bool contains(const GestureRecognizer& recognizer) const;
  size_t count() const;

  void beginFrame() override;
  int order() const override { return -90; }

 private:
  World& world_;
  std::vector<std::weak_ptr<GestureRecognizer>> recognizers_;
};

}  // namespace eng
