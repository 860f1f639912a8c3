#pragma once
// A platform that travels back and forth between two points, `speed` × 60
// units a second of game time.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

class MovingPlatform : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> pointA;
  eng::Handle<eng::Transform> pointB;
  float speed = 1.0f;
  float direction = 1.0f;

  void start() override;
  /// A pooled projectile that strikes the mover goes back to the pool.
  void onCollisionEnter(const eng::Collision& collision) override;

 private:
  eng::Routine Travel();
};
