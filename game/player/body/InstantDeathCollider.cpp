/*
 * Kills the player through the normal damage call and deactivates the object of another rigid body
 * that enters.
 */
#include "game/player/body/InstantDeathCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/body/FPSPlayer.h"

void InstantDeathCollider::start() { rig_ = PlayerRigLinks::find(); }

void InstantDeathCollider::onTriggerEnter(eng::Collider& other) {
  if (PlayerRigLinks::isPlayer(other)) {
    if (FPSPlayer* player = rig_.player.get()) {
      if (killInvulnerable) player->invulnerable = false;
      // One point above full health, so a maximum of 100 gives 101 damage.
      player->ApplyDamage(player->maximumHitPoints + 1.0f, nullptr, false);
    }
    return;
  }
  // Colliders without a rigid body are left alone.
  if (eng::Rigidbody* body = other.attachedRigidbody()) body->gameObject().setActive(false);
}
