#pragma once
// The skirmishing soldier's combat behaviour: it runs between random points
// on a ring around the target (on its own side unless it may cross behind),
// pausing a random while at each.

#include "game/level/soldiers/CustomAIBehaviour.h"

namespace Marlowen {

class Skirmish : public CustomAIBehaviour {
 public:
  float minDistFromTarget = 7.0f;
  float maxDistFromTarget = 20.0f;
  bool canCrossBehindTarget = true;
  float maxTimeToWaitAtEachPoint = 3.0f;
  bool haveADestTarget = false;
  /// Cycles before a point may count as reached.
  int framesUntilCanReachObject = 0;
  float timeLeftAtThisPoint = 0.0f;

  void Initiate() override;
  void AICycle() override;
};

}  // namespace Marlowen
