#pragma once
// Each time its object becomes active, waits `delay` seconds of game time and
// then activates `target` and switches on its components and `behaviour`.
// Deactivating the object ends a wait that has not finished.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class EnableIT : public eng::Behaviour {
 public:
  /// Switched on when off; missing entries are skipped.
  std::vector<eng::Handle<eng::Behaviour>> components;
  /// Activated when present (the level hub also turns it on and off itself
  /// as its pause-UI switch).
  eng::Handle<eng::GameObject> target;
  /// One more component to switch on.
  eng::Handle<eng::Behaviour> behaviour;
  /// Seconds of game time.
  float delay = 0.0f;

  void onEnable() override;

 private:
  eng::Routine switchOn();
};
