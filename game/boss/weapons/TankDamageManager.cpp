/*
 * Keeps hit points for an object that receives damage messages and runs its death. Both forms of
 * ApplyDamage() lower HP and call Dead() when it reaches 0, which spawns the effect, announces the
 * death and releases the object.
 */
#include "game/boss/weapons/TankDamageManager.h"

#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/FloatingHealthBar.h"
#include "game/boss/weapons/DamageBase1.h"
#include "game/boss/weapons/ObjectPool.h"
#include "game/boss/weapons/WeaponSystem.h"

using namespace eng;

namespace OstrevaneWeaponSystemTank {

TankDamageManager::TankDamageManager() {
  method("ApplyDamage", [this](const Arg& arg) {
    // The message may carry a full damage pack or a bare number; the bare number leaves LatestHit
    // and the health bar untouched.
    if (const auto* pack = std::any_cast<DamagePack>(&arg))
      ApplyDamage(*pack);
    else
      ApplyDamage(argInt(arg));
  });
  method("Dead", [this] { Dead(); });
}

void TankDamageManager::awake() { objPool = getComponent<ObjectPool1>(); }

void TankDamageManager::ApplyDamage(const DamagePack& damage) {
  if (HP < 0) return;
  LatestHit = damage.Owner;
  HP -= damage.Damage;
  if (FloatingHealthBar* bar = getComponent<FloatingHealthBar>()) bar->setValue(static_cast<float>(HP));
  // isDead covers the case of exactly 0: from HP 10, a hit of 10 kills, a further hit of 5 brings
  // HP to -5 without a second death, and later hits return early.
  if (HP <= 0 && !isDead) Dead();
}

void TankDamageManager::ApplyDamage(int damage) {
  if (HP < 0) return;
  HP -= damage;
  if (HP <= 0 && !isDead) Dead();
}

void TankDamageManager::Dead() {
  isDead = true;
  const Transform& t = transform();
  if (!Effect.empty()) WeaponSystem::spawn(Effect, t.position(), t.rotation(), -1.0f);
  GameObject& self = gameObject();
  self.sendMessage("OnDead", {}, SendOptions::DontRequireReceiver);
  // The object is released after "OnDead", so its receivers run while it is still in use.
  WeaponSystem::release(self);
}

}  // namespace OstrevaneWeaponSystemTank
