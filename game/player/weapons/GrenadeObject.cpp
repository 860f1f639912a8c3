#include "game/player/weapons/GrenadeObject.h"

#include "engine/core/Time.h"
#include "game/player/props/ExplosiveObject.h"

void GrenadeObject::awake() {
  if (!ExplosiveObjectComponent) ExplosiveObjectComponent = getComponent<ExplosiveObject>();
}

void GrenadeObject::onEnable() { startTime = eng::Time::time(); }

void GrenadeObject::update() {
  if (eng::Time::time() < startTime + fuseTimeAmt) return;
  // Once detonated the explosive has no hit points left and takes no more.
  if (ExplosiveObject* explosive = ExplosiveObjectComponent.get())
    explosive->ApplyDamage(explosive->hitPoints + 1.0f);
}
