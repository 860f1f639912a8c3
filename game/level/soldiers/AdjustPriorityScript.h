#pragma once
// Raises a combatant's priority with the crowd around it: every cycleTime
// seconds its priority becomes -1 plus amountToIncreasePerTargetFound for
// each combatant of teamNumbersToLookFor within radiusToIncreasePriority
// (a negative priority hides it from its enemies); at 1 or more every
// combatant's enemy lists are refreshed.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace Marlowen {

class TargetScript;

class AdjustPriorityScript : public eng::Behaviour {
 public:
  float cycleTime = 1.0f;
  float curCycleTime = 0.0f;
  std::vector<int> teamNumbersToLookFor;
  float radiusToIncreasePriority = 10.0f;
  float radiusToIncreasePrioritySqr = 0.0f;
  float amountToIncreasePerTargetFound = 1.0f;
  eng::Handle<TargetScript> targetScript;
  bool showRadius = false;
  bool alwaysShow = false;
  float newPriority = -1.0f;

  void awake() override;
  void update() override;
};

}  // namespace Marlowen
