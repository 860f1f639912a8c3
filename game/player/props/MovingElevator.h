#pragma once
// An elevator that rides up and down between its start and `pointB`.
// It moves `speed` × 60 units a second of game time.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

class MovingElevator : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> pointB;
  /// The start position, taken when the elevator starts.
  eng::Vec3 pointA{0};
  float speed = 1.0f;
  float direction = 1.0f;

  void start() override;
  /// A pooled projectile that strikes the mover goes back to the pool.
  void onCollisionEnter(const eng::Collision& collision) override;

 private:
  eng::Routine Ride();
};
