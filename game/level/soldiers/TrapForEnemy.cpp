/*
 * The lure lives on its own timer: start books its destruction, update moves it, and onDestroy
 * hands the soldier back its normal state.
 */
#include "game/level/soldiers/TrapForEnemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/level/soldiers/BaseScript.h"
#include "game/level/soldiers/CustomAIBehaviour.h"
#include "game/level/soldiers/GunScript.h"
#include "game/level/soldiers/TargetScript.h"

namespace Marlowen {

TrapForEnemy::TrapForEnemy() { method("setNewTarget", [this] { setNewTarget(); }); }

void TrapForEnemy::start() { world().destroy(&gameObject(), destroyTime); }

void TrapForEnemy::update() {
  // moveTowards covers at most lerpSpeed units per second and never overshoots: at 1.0 and a 0.02
  // s frame the step is 0.02 units.
  if (const eng::Transform* goal = targetPosition.get())
    transform().setPosition(
        eng::math::moveTowards(transform().position(), goal->position(), lerpSpeed * eng::Time::deltaTime()));
}

void TrapForEnemy::onDestroy() {
  // Done before the brain is looked up, so the gun gets its range back even when the brain is
  // gone.
  if (GunScript* gun = gunScript.get()) gun->maximumDistToFireGun = 4000.0f;
  BaseScript* brain = baseScript.get();
  if (!brain) return;
  if (CustomAIBehaviour* current = brain->currentBehaviour.get()) current->Initiate();
  if (eng::NavMeshAgent* agent = brain->GetAgent()) {
    agent->speed = 0.0f;
    agent->setEnabled(false);
  }
  if (TargetScript* awareness = brain->getComponent<TargetScript>()) awareness->enemyTeamsIDs = actualEnemyIds;
}

}  // namespace Marlowen
