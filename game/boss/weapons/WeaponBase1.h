#pragma once
// What launchers and projectile movers share: the shooter, the homing
// target, the tag filters and the spin of a barrel.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

namespace OstrevaneWeaponSystemTank {

class ObjectPool1;

/// Whether `tag` equals one of `tags`.
bool tagListed(const std::vector<std::string>& tags, const std::string& tag);
/// The first entry of a tag list; an empty list names no tag, so it matches
/// no object (an object's tag is never empty).
const std::string& firstTag(const std::vector<std::string>& tags);

class WeaponBase1 : public eng::Behaviour {
 public:
  /// The shooter; handed to each projectile.
  eng::Handle<eng::GameObject> Owner;
  /// The homing target (set on movers by the launcher).
  eng::Handle<eng::GameObject> Target;
  eng::Handle<ObjectPool1> objectPool;
  std::vector<std::string> TargetTag{"Enemy"};
  std::vector<std::string> IgnoreTag;
  bool RigidbodyProjectile = false;
  eng::Vec3 TorqueSpeedAxis{0};
  eng::Handle<eng::GameObject> TorqueObject;

  virtual void OnSpawn() {}
  /// True when the object's tag is in none of the IgnoreTag entries.
  bool DoDamageCheck(const eng::GameObject& gob) const;
};

}  // namespace OstrevaneWeaponSystemTank
