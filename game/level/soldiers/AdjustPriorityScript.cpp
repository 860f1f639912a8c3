/*
 * Counts down in game time and, when the timer runs out, turns the number of nearby combatants
 * into the linked target's priority.
 */
#include "game/level/soldiers/AdjustPriorityScript.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/level/soldiers/ControllerScript.h"
#include "game/level/soldiers/TargetScript.h"

namespace Marlowen {

void AdjustPriorityScript::awake() {
  radiusToIncreasePrioritySqr = radiusToIncreasePriority * radiusToIncreasePriority;
  curCycleTime = cycleTime;
}

void AdjustPriorityScript::update() {
  curCycleTime -= eng::Time::deltaTime();
  if (curCycleTime >= 0.0f) return;
  curCycleTime = cycleTime;
  ControllerScript* controller = ControllerScript::currentController.get();
  TargetScript* target = targetScript.get();
  // The timer is already rearmed here, so a missing controller or target means another try one
  // cycle later.
  if (!controller || !target) return;
  // With the default step of 1, one match gives 0 and two give 1, which is enough to refresh the
  // lists.
  newPriority = -1.0f;
  // The registry's grid answers the radius: the cost is the crowd nearby.
  for (eng::Transform* t :
       controller->GetCurrentAIsWithinRadius(teamNumbersToLookFor, radiusToIncreasePriority, transform().position()))
    if (t && eng::math::sqrMagnitude(t->position() - transform().position()) < radiusToIncreasePrioritySqr)
      newPriority += amountToIncreasePerTargetFound;
  target->targetPriority = newPriority;
  if (newPriority >= 1.0f) controller->UpdateAllEnemiesEnemyLists();
}

}  // namespace Marlowen
