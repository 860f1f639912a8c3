/*
 * Enables the linked collider on any entry, without checking what entered.
 */
#include "game/player/body/EdgeClimbTriggerActivate.h"

#include "engine/physics/Collider.h"

void EdgeClimbTriggerActivate::onTriggerEnter(eng::Collider&) {
  if (eng::Collider* trigger = triggerToActivate.get()) trigger->setEnabled(true);
}
