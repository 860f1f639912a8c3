/*
 * Polls a defended area on a timer and starts or ends a squad's orders to match. While no captain
 * is in charge a check runs TryToStartCommand, otherwise TryToEndCommand; both rely on areaTaken,
 * and currentlyCommanding carries the state between checks.
 */
#include "game/level/soldiers/CommandCenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/level/soldiers/CaptainScript.h"
#include "game/level/soldiers/ControllerScript.h"

namespace Marlowen {

void CommandCenter::update() {
  timeTillNextCheck -= eng::Time::deltaTime();
  if (timeTillNextCheck >= 0.0f) return;
  if (currentlyCommanding)
    TryToEndCommand();
  else
    TryToStartCommand();
  timeTillNextCheck = checkInterval;
}

bool CommandCenter::areaTaken() const {
  ControllerScript* controller = ControllerScript::currentController.get();
  const eng::Transform* defended = defendingStartingPos.get();
  return controller && defended && controller->TargetOnTeamsInRadius(targetTeams, targetAreaRadius, defended->position());
}

void CommandCenter::TryToStartCommand() {
  if (!areaTaken()) return;
  // Needs no null test: areaTaken is true only when a controller exists.
  ControllerScript* controller = ControllerScript::currentController.get();
  const eng::Transform* centre = attackingStartingPos.get();
  if (!centre) return;
  for (eng::Transform* soldier : controller->GetCurrentAIsWithinRadius(commandTeams, commandAreaRadius, centre->position())) {
    CaptainScript* captain = soldier ? soldier->gameObject().getComponentInParent<CaptainScript>() : nullptr;
    // A captain who refuses is passed over for the next soldier; if none accepts, the zone tries
    // again at the next check.
    if (captain && captain->AskForCaptain(flankingRoutes, suppressingPositions)) {
      currentCaptain = captain;
      currentlyCommanding = true;
      return;
    }
  }
}

void CommandCenter::TryToEndCommand() {
  if (areaTaken()) return;
  currentlyCommanding = false;
  if (CaptainScript* captain = currentCaptain.get()) captain->EndOrders();
}

}  // namespace Marlowen
