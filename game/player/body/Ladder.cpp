/*
 * Sets the walker's climbing flag while a player collider stays in the trigger and clears it on
 * exit. Both handlers use the links that start looked up, so without a walker they do nothing.
 */
#include "game/player/body/Ladder.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/body/InputControl.h"

void Ladder::start() { rig_ = PlayerRigLinks::find(); }

void Ladder::onTriggerStay(eng::Collider& other) {
  if (!PlayerRigLinks::isPlayer(other)) return;
  FPSRigidBodyWalker* walker = rig_.walker.get();
  if (!walker) return;
  walker->climbing = true;
  if (!playClimbingAudio) walker->noClimbingSfx = true;
  const InputControl* in = rig_.input.get();
  // With crouch held, a vertical input of 0.05 clears the crouch state; 0.1 or more leaves it
  // alone.
  if (std::abs(walker->inputY) < 0.1f && in && in->crouchHold) walker->crouchState = false;
}

void Ladder::onTriggerExit(eng::Collider& other) {
  if (!PlayerRigLinks::isPlayer(other)) return;
  FPSRigidBodyWalker* walker = rig_.walker.get();
  if (!walker) return;
  walker->climbing = false;
  walker->jumpBtn = false;
  walker->noClimbingSfx = false;
  walker->landStartTime = eng::Time::time() + 0.25f;
}
