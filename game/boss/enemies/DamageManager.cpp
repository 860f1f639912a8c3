#include "game/boss/enemies/DamageManager.h"

#include "engine/core/GameObject.h"

namespace VelmontShooting {

DamageManager::DamageManager() {
  // The damage record a projectile sends is ignored: a hit is a hit.
  method("ApplyDamage", [this] { ApplyDamage(); });
  method("Death", [this] { Death(); });
  method("DamageReaction", [this] { DamageReaction(); });
}

void DamageManager::ApplyDamage() {
  DamageReaction();
  showCrosshair();
}

void DamageManager::showCrosshair() const {
  if (eng::GameObject* marker = crosshair.get()) marker->setActive(true);
}

}  // namespace VelmontShooting
