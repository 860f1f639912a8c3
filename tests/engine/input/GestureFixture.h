#pragma once
// A harness with the device input, a gesture dispatcher and a record of
// what a recogniser reported.

#include <memory>
#include <vector>

#include "engine/input/DeviceInput.h"
#include "engine/input/GestureDispatcher.h"
#include "tests/support/SimHarness.h"

namespace eng::test {

/// One call of a recogniser's stateUpdated.
struct Update {
  GestureState state;
  Vec2 focus;
  Vec2 delta;
  bool added;
};

struct Gestures {
  SimHarness h;
  DeviceInput& in = h.world().system<DeviceInput>();
  GestureDispatcher& dispatcher = h.world().system<GestureDispatcher>();

  template <class T>
  std::shared_ptr<T> add(std::vector<Update>& log) {
    auto r = std::make_shared<T>();
    r->stateUpdated = [&log](GestureRecognizer& g) {
      log.push_back({g.state(), g.focus(), g.delta(), g.touchesJustAdded()});
    };
    dispatcher.add(r);
    return r;
  }
};

inline std::vector<GestureState> states(const std::vector<Update>& log) {
  std::vector<GestureState> out;
  for (const Update& u : log) out.push_back(u.state);
  return out;
}

using S = GestureState;

}  // namespace eng::test
