#pragma once
// A fly-to-target effect: each frame the object moves straight toward its
// target at `speed` units a second (game time) and is destroyed once it is
// within 3 units of it.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

class LerpTowardsUi : public eng::Behaviour {
 public:
  static constexpr float kArrivalDistance = 3.0f;

  eng::Handle<eng::Transform> target;
  float speed = 500.0f;

  void update() override;
};
