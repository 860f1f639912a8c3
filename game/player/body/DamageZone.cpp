#include "game/player/body/DamageZone.h"

#include "engine/core/Time.h"
#include "game/player/body/FPSPlayer.h"

void DamageZone::start() { rig_ = PlayerRigLinks::find(); }

void DamageZone::onTriggerStay(eng::Collider& other) {
  if (!PlayerRigLinks::isPlayer(other)) return;
  FPSPlayer* player = rig_.player.get();
  const float now = eng::Time::time();
  if (!player || damageTime >= now) return;
  player->ApplyDamage(damage, nullptr, false);
  damageTime = now + delay;
}
