#include "game/player/body/DamageZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/npc/LocationDamage.h"

namespace {
// The package characters' hit zones live on this layer.
constexpr int kCharacterLayer = 13;
}  // namespace

void DamageZone::start() { rig_ = PlayerRigLinks::find(); }

void DamageZone::onTriggerStay(eng::Collider& other) {
  if (other.gameObject().layer() == kCharacterLayer) {
    // A character's zone takes the zone's damage every step it stays.
    if (LocationDamage* zone = other.getComponent<LocationDamage>())
      zone->ApplyDamage(NpcDamage, eng::Vec3(0), transform().position(), &transform(), false, false);
    return;
  }
  if (!PlayerRigLinks::isPlayer(other)) return;
  FPSPlayer* player = rig_.player.get();
  const float now = eng::Time::time();
  if (!player || damageTime >= now) return;
  player->ApplyDamage(damage, nullptr, false);
  damageTime = now + delay;
}
