#pragma once
// A short-lived lure: it drifts toward targetPosition and removes itself
// destroyTime seconds after it starts. When it goes, the soldier it lured
// gets its enemies back (actualEnemyIds) and fires from as far as it sees
// (maximumDistToFireGun 4000, squared), its behaviour starts afresh, and
// its navigation agent stops (off, speed 0).
//
// Named method: "setNewTarget" (does nothing).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

namespace Marlowen {

class BaseScript;
class GunScript;

class TrapForEnemy : public eng::Behaviour {
 public:
  eng::Handle<BaseScript> baseScript;
  eng::Handle<GunScript> gunScript;
  eng::Handle<eng::Transform> targetPosition;
  float destroyTime = 5.0f;
  std::vector<int> actualEnemyIds;
  float lerpSpeed = 1.0f;
  bool destroyed = false;

  TrapForEnemy();
  void start() override;
  void update() override;
  void onDestroy() override;
  void setNewTarget() {}
};

}  // namespace Marlowen
