#include "game/player/body/EdgeClimbTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/body/FPSRigidBodyWalker.h"

void EdgeClimbTrigger::start() { rig_ = PlayerRigLinks::find(); }

void EdgeClimbTrigger::onTriggerStay(eng::Collider& other) {
  if (!PlayerRigLinks::isPlayer(other)) return;
  FPSRigidBodyWalker* walker = rig_.walker.get();
  if (!walker) return;
  // Trigger stays come after the physics step: the pull and the forward
  // input are handed to the next one, which would otherwise overwrite them.
  walker->externalVelocityChange.y += upwardPullForce;
  walker->climbing = true;
  walker->noClimbingSfx = true;
  walker->inputY = 1.0f;
  walker->forceForwardInput = true;
  walker->grounded = true;
  walker->jumpBtn = false;
}

void EdgeClimbTrigger::onTriggerExit(eng::Collider& other) {
  if (!PlayerRigLinks::isPlayer(other)) return;
  if (FPSRigidBodyWalker* walker = rig_.walker.get()) {
    walker->climbing = false;
    walker->noClimbingSfx = false;
  }
  if (eng::Collider* own = getComponent<eng::Collider>()) own->setEnabled(false);
}
