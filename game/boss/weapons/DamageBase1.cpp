/*
 * Decides by tag whom a projectile may hurt, keeps it from colliding with its shooter, and
 * delivers the damage as a message.
 */
#include "game/boss/weapons/DamageBase1.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/boss/weapons/WeaponBase1.h"

using namespace eng;

namespace OstrevaneWeaponSystemTank {

bool DamageBase1::DoDamageCheck(const GameObject& gob) const { return !tagListed(IgnoreTag, gob.tag); }

void DamageBase1::IgnoreSelf(GameObject& owner) {
  std::vector<Collider*> own = gameObject().getComponentsInChildren<Collider>(true);
  if (own.empty()) return;
  std::vector<Collider*> others = owner.getComponents<Collider>();
  // Without an Owner, only the colliders directly on the passed object are ignored.
  if (GameObject* shooter = Owner.get()) {
    for (Collider* c : shooter->transform().root().gameObject().getComponentsInChildren<Collider>(true))
      others.push_back(c);
  }
  for (Collider* mine : own)
    for (Collider* other : others)
      if (mine != other) Physics::ignoreCollision(*mine, *other);
}

void sendDamage(GameObject& target, int damage, const Handle<GameObject>& owner) {
  target.sendMessage("ApplyDamage", DamagePack{damage, owner}, SendOptions::DontRequireReceiver);
}

}  // namespace OstrevaneWeaponSystemTank
