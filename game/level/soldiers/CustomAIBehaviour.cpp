/*
 * Ties a behaviour to its soldier's brain: it copies the brain's parts on entry and detaches
 * itself on exit. Two flags make start skip a behaviour already initiated and make ending happen
 * once.
 */
#include "game/level/soldiers/CustomAIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/level/soldiers/BaseScript.h"
#include "game/level/soldiers/ControllerScript.h"

namespace Marlowen {

void CustomAIBehaviour::start() {
  // A behaviour the template carries: it takes its place by its level.
  if (initiated_ || behaveLevel == BehaviourLevel::None) return;
  if (!baseScript) baseScript = getComponent<BaseScript>();
  Initiate();
  if (BaseScript* brain = baseScript.get()) {
    if (behaveLevel == BehaviourLevel::Idle) brain->SetIdleBehaviour(this);
    if (behaveLevel == BehaviourLevel::Combat) brain->SetCombatBehaviour(this);
  }
}

void CustomAIBehaviour::Initiate() {
  // Set even when no brain is found; the part handles and targetVector then stay as they were.
  initiated_ = true;
  if (!baseScript) baseScript = getComponent<BaseScript>();
  BaseScript* brain = baseScript.get();
  if (!brain) return;
  gunScript = brain->gunScript;
  soundScript = brain->audioScript;
  rotateToAimGunScript = brain->headLookScript;
  animationScript = brain->animationScript;
  coverFinderScript = brain->coverFinderScript;
  myTransform = brain->myTransform ? brain->myTransform.get() : &brain->transform();
  navI = brain->navI;
  // Until the behaviour chooses, the soldier stays where it is (not at the
  // world's origin).
  targetVector = myTransform->position();
  if (const ControllerScript* controller = ControllerScript::currentController.get())
    layerMask = controller->GetLayerMask();
}

void CustomAIBehaviour::KillBehaviour() {
  // The flag is raised before OnEndBehaviour, so an override that calls KillBehaviour again
  // returns here instead of recursing.
  if (killed_) return;
  killed_ = true;
  OnEndBehaviour();
  if (BaseScript* brain = baseScript.get())
    if (brain->currentBehaviour.get() == this) brain->currentBehaviour = nullptr;
  world().destroy(this);
}

}  // namespace Marlowen
