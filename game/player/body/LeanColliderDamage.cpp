/*
 * Passes damage sent by name as "ApplyDamage" on to the FPSPlayer, which start looks for among the
 * parents if none is set; without a player the hit is dropped.
 */
#include "game/player/body/LeanColliderDamage.h"

#include "engine/core/GameObject.h"
#include "game/player/body/FPSPlayer.h"

void LeanColliderDamage::awake() {
  method("ApplyDamage", [this](const eng::Arg& a) { ApplyDamage(eng::argFloat(a)); });
}

void LeanColliderDamage::start() {
  if (!FPSPlayerComponent) FPSPlayerComponent = gameObject().getComponentInParent<FPSPlayer>();
}

void LeanColliderDamage::ApplyDamage(float damage) {
  if (FPSPlayer* player = FPSPlayerComponent.get()) player->ApplyDamage(damage, nullptr, false);
}
