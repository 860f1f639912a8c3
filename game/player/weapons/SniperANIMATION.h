#pragma once
// Shakes the sniper view while the trigger is held and brings it back to its
// rest point when firing stops.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace eng {
class Transform;
}

class SniperANIMATION : public eng::Behaviour {
 public:
  /// The transform shaken.
  eng::Handle<eng::Transform> target;
  /// Its rest point.
  eng::Handle<eng::Transform> org_Pos;
  float duration = 0.3f;
  float strength = 1.0f;
  int vibration = 10;
  float randomness = 90.0f;

  void update() override;

 private:
  eng::Tween shake_;
  eng::Tween settle_;
};
