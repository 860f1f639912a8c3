#pragma once
// The damage side of a projectile: whom it may hurt and what it leaves.
// Damage travels as the message "ApplyDamage" carrying a DamagePack, sent
// without requiring a receiver.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

namespace OstrevaneWeaponSystemTank {

class ObjectPool1;

/// The argument of the message "ApplyDamage".
struct DamagePack {
  int Damage = 0;
  /// The shooter.
  eng::Handle<eng::GameObject> Owner;
};

class DamageBase1 : public eng::Behaviour {
 public:
  /// Impact effect template.
  std::string Effect;
  eng::Handle<eng::GameObject> Owner;
  int Damage = 20;
  eng::Handle<ObjectPool1> objectPool;
  std::vector<std::string> TargetTag{"Enemy"};
  std::vector<std::string> IgnoreTag;

  /// True when the object's tag equals no IgnoreTag entry.
  bool DoDamageCheck(const eng::GameObject& gob) const;
  /// The projectile's colliders ignore those of `owner` and of everything
  /// under the root of Owner.
  void IgnoreSelf(eng::GameObject& owner);
};

/// Sends "ApplyDamage" with {damage, owner} to `target`.
void sendDamage(eng::GameObject& target, int damage, const eng::Handle<eng::GameObject>& owner);

}  // namespace OstrevaneWeaponSystemTank
