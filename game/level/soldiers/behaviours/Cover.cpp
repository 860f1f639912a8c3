/*
 * Moves a soldier between looking for cover, holding it and charging. Without cover, each AICycle
 * asks the finder through takeCover, while EachFrame runs down the time left before charge takes
 * over. With cover, AICycle picks the hiding or firing position, and from arrival on CoverTimer
 * checks once a second whether to stay. The claim itself (node, positions, inCover) is kept on the
 * brain, and LeaveCover is the one place here that gives it up, so every exit has to go through
 * it.
 */
#include "game/level/soldiers/behaviours/Cover.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/level/killcam/ActionCamController.h"
#include "game/level/soldiers/AnimationScript.h"
#include "game/level/soldiers/BaseScript.h"
#include "game/level/soldiers/ControllerScript.h"
#include "game/level/soldiers/CoverFinderScript.h"
#include "game/level/soldiers/CoverNodeScript.h"
#include "game/level/soldiers/GunScript.h"
#include "game/level/soldiers/NavmeshInterface.h"
#include "game/level/soldiers/Sight.h"
#include "game/level/soldiers/SoundScript.h"

namespace Marlowen {

void Cover::Initiate() {
  CustomAIBehaviour::Initiate();
  const BaseScript* brain = baseScript.get();
  if (!brain) return;
  maxTimeInCover = brain->maxTimeInCover;
  minTimeInCover = brain->minTimeInCover;
  // Squared for the comparison in charge: 5 becomes 25. It is taken from the brain each time, so a
  // second Initiate does not square it again.
  minDistToTargetIfNotInCover = brain->minDistToTargetIfNotInCover * brain->minDistToTargetIfNotInCover;
  currentTimeTilNoCoverCharge = maxTimeTilNoCoverCharge;
}

void Cover::AICycle() {
  BaseScript* brain = baseScript.get();
  if (!brain || !coverFinderScript) return;
  if (brain->HaveCover()) {
    const GunScript* gun = gunScript.get();
    const bool firing = gun && gun->IsFiring() && brain->shouldFireFromCover;
    targetVector = firing ? brain->currentCoverNodeFiringPos : brain->currentCoverNodePos;
    const NavmeshInterface* nav = navI.get();
    if (!ActionCamController::actionCamStarted && nav && nav->PathPartial()) {
      LeaveCover();
      return;
    }
    // The stay is drawn on arrival, not when the cover is found, so the walk does not use it up.
    // inCover then stays set while the soldier steps out to fire, which keeps the draw from
    // repeating.
    if (!brain->inCover && nav && nav->ReachedDestination()) {
      brain->inCover = true;
      timeInCover = eng::Random::range(minTimeInCover, maxTimeInCover);
      if (!timerRunning_) startRoutine(CoverTimer(), "CoverTimer");
    }
    return;
  }
  takeCover();
}

void Cover::takeCover() {
  BaseScript* brain = baseScript.get();
  CoverFinderScript* finder = coverFinderScript.get();
  // A key transform takes precedence over the target as the thing to hide from.
  eng::Transform* against = brain->keyTransform ? brain->keyTransform.get() : brain->targetTransform.get();
  const CoverData found = finder && against ? finder->FindCover(against) : CoverData{};
  if (!found.foundCover) {
    // Holding its ground while it looks; charging once the countdown is out.
    if (currentTimeTilNoCoverCharge <= 0.0f) {
      charge();
    } else {
      targetVector = brain->position();
    }
    return;
  }
  // Both positions are stored on the brain because AICycle switches between them as the gun starts
  // and stops firing.
  brain->currentCoverNodePos = found.hidingPosition;
  brain->currentCoverNodeFiringPos = found.firingPosition;
  targetVector = found.hidingPosition;
  if (NavmeshInterface* nav = navI.get()) nav->SetStoppingDistance(0.0f);
  // A full countdown is ready for the next time the soldier is without cover.
  currentTimeTilNoCoverCharge = maxTimeTilNoCoverCharge;
  // Dynamic cover has no node to mark as occupied, so its position is registered with the
  // controller instead. LeaveCover must undo whichever of the two was done.
  if (found.isDynamicCover) {
    brain->foundDynamicCover = true;
    if (ControllerScript* controller = ControllerScript::currentController.get())
      controller->AddACoverSpot(found.hidingPosition);
  } else if (CoverNodeScript* node = found.coverNodeScript.get()) {
    brain->currentCoverNodeScript = node;
    node->setOccupied(true);
    if (brain->useAdvancedCover)
      if (AnimationScript* anim = animationScript.get()) anim->StartAdvancedCover(node->advancedCoverDirection, node->faceDir);
  }
  if (SoundScript* voice = soundScript.get()) voice->PlayCoverAudio();
}

// Heads for the key transform if there is one, otherwise for a target that is too far or out of
// sight; a near, visible target makes the soldier stand.
void Cover::charge() {
  BaseScript* brain = baseScript.get();
  if (const eng::Transform* key = brain->keyTransform.get()) {
    targetVector = key->position();
    return;
  }
  const eng::Transform* target = brain->targetTransform.get();
  if (!target) {
    targetVector = brain->position();
    return;
  }
  const eng::Vec3 to = target->position();
  // Both sides are squared: with a minimum of 5, a target 6 units away gives 36 > 25 and is
  // approached.
  const bool far = eng::math::sqrMagnitude(brain->position() - to) > minDistToTargetIfNotInCover;
  const bool hidden = sight::blocked(brain->GetEyePos(), to, layerMask, {&transform(), target});
  targetVector = far || hidden ? to : brain->position();
}

// Works in steps of one second, so a stay ends on the first tick at or below zero: 7.5 s drawn in
// cover runs out on the eighth tick, at -0.5.
eng::Routine Cover::CoverTimer() {
  timerRunning_ = true;
  while (true) {
    co_await eng::waitSeconds(1.0f);
    BaseScript* brain = baseScript.get();
    if (!brain || !brain->HaveCover()) break;
    timeInCover -= brain->inCover ? 1.0f : 0.25f;
    if (timeInCover <= 0.0f) {
      LeaveCover();
      break;
    }
    // Without a target nothing can expose the soldier, and only the time limit counts.
    if (const eng::Transform* target = brain->targetTransform.get()) {
      const CoverNodeScript* node = brain->currentCoverNodeScript.get();
      // A node judges its own safety against the target's position; dynamic cover is exposed as
      // soon as the line from the hiding position to the target is clear.
      const bool exposed =
          node ? !node->CheckForSafety(target->position(), {&transform(), target})
               : brain->foundDynamicCover && !sight::blocked(brain->currentCoverNodePos, target->position(),
                                                             brain->GetLayerMask(), {&transform(), target});
      if (exposed) {
        LeaveCover();
        break;
      }
    }
  }
  timerRunning_ = false;
}

void Cover::EachFrame() {
  const BaseScript* brain = baseScript.get();
  // Counts frame time, so the wait before a charge does not depend on how often AICycle runs.
  if (brain && !brain->HaveCover()) currentTimeTilNoCoverCharge -= eng::Time::deltaTime();
}

void Cover::LeaveCover() {
  BaseScript* brain = baseScript.get();
  if (!brain) return;
  // The node and the spot are released first, while the brain still holds the data that identifies
  // them; clearing the fields earlier would leave them claimed.
  if (CoverNodeScript* node = brain->currentCoverNodeScript.get()) node->setOccupied(false);
  if (brain->foundDynamicCover)
    if (ControllerScript* controller = ControllerScript::currentController.get())
      controller->RemoveACoverSpot(brain->currentCoverNodePos);
  brain->currentCoverNodeScript = nullptr;
  brain->foundDynamicCover = false;
  brain->inCover = false;
  brain->SetOrigStoppingDistance();
  if (CoverFinderScript* finder = coverFinderScript.get()) finder->ResetLastCoverPos();
  if (AnimationScript* anim = animationScript.get()) anim->EndAdvancedCover();
  // CoverTimer itself may be the caller, so the flag is reset here and does not depend on the
  // stopped routine reaching its last line. A stale flag would keep the next cover from getting a
  // timer.
  stopRoutine("CoverTimer");
  timerRunning_ = false;
}

// Frees the node or spot for others when the behaviour ends while still holding cover.
void Cover::OnEndBehaviour() {
  const BaseScript* brain = baseScript.get();
  if (brain && brain->HaveCover()) LeaveCover();
}

}  // namespace Marlowen
