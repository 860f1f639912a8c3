/*
 * Offers a scene object to nearby soldiers, and gives one kind of object its reaction when used.
 * The offer is a polling routine started once from start(), gated by currentlyEnabled, which the
 * named methods switch. The reaction pushes a body at once and leaves the cover and kinematic
 * changes to two timed routines that run independently.
 */
#include "game/level/soldiers/DynamicObjectScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/soldiers/ControllerScript.h"
#include "game/level/soldiers/CoverNodeScript.h"
#include "game/level/soldiers/TargetScript.h"

namespace Marlowen {

DynamicObjectScript::DynamicObjectScript() {
  method("EnableDynamicObject", [this] { EnableDynamicObject(); });
  method("DisableDynamicObject", [this] { DisableDynamicObject(); });
}

void DynamicObjectScript::start() {
  if (!dynamicObjectTransform) {
    eng::Log::info("No Dynamic Object Transform found!  Please assign it in the inspector!");
    return;
  }
  startRoutine(Offer(), "Offer");
}

eng::Routine DynamicObjectScript::Offer() {
  co_await eng::waitSeconds(timeBetweenChecks);
  // Disabling the component ends this routine, whereas clearing currentlyEnabled only makes it
  // skip the offer and keep polling.
  while (enabled()) {
    ControllerScript* controller = ControllerScript::currentController.get();
    eng::Transform* object = dynamicObjectTransform.get();
    if (!object) co_return;
    if (currentlyEnabled && controller && eng::Random::value() < oddsToLookEachCycle) {
      for (eng::Transform* t : controller->GetCurrentAIsWithinRadius(teamsToAlert, lookForTeamsRadius, object->position())) {
        TargetScript* soldier = t ? t->gameObject().getComponentInParent<TargetScript>() : nullptr;
        if (soldier && soldier->UseDynamicObject(object, dynamicObjectAnimationClipKey, dynamicObjectMethod,
                                                 requireEngaging, timeToWait)) {
          // Closing the offer and leaving the loop at the first acceptance keeps a second soldier
          // from being sent to the same object.
          currentlyEnabled = false;
          break;
        }
      }
    }
    co_await eng::waitSeconds(timeBetweenChecks);
  }
}

DynamicObjectAddForceScript::DynamicObjectAddForceScript() {
  method("UseDynamicObject", [this] { UseDynamicObject(); });
}

void DynamicObjectAddForceScript::UseDynamicObject() {
  if (eng::Rigidbody* body = rigidBodyToAddForceTo.get()) {
    // A kinematic body ignores forces, so this has to come before the push.
    body->setKinematic(false);
    // The rotation turns the vector from this object's axes into world axes.
    body->addForce(transform().rotation() * relativeVectorToAddForceIn * forceToAdd, eng::ForceMode::Impulse);
  }
  startRoutine(activateCover(), "activateCover");
  if (shouldResetKinematic) startRoutine(resetKinematic(), "resetKinematic");
}

eng::Routine DynamicObjectAddForceScript::activateCover() {
  co_await eng::waitSeconds(1.0f);
  if (CoverNodeScript* node = coverNodeToActivate.get()) {
    node->setEnabled(true);
    node->isActive = true;
    node->TakePose();  // where the pushed object left it
  }
}

eng::Routine DynamicObjectAddForceScript::resetKinematic() {
  co_await eng::waitSeconds(timeUntilIsKinematicAgain);
  // The handle is read again after the wait, since the body may be gone by then.
  if (eng::Rigidbody* body = rigidBodyToAddForceTo.get()) body->setKinematic(true);
}

}  // namespace Marlowen
