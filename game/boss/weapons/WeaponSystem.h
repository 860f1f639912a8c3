#pragma once
// The scene's weapon-system object publishes its pool and target finder to
// every launcher and projectile. Every spawn of the weapon system takes the
// pool exactly when one is published, and otherwise makes the object and
// schedules its destruction.

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

namespace OstrevaneWeaponSystemTank {

class FinderPool1;
class ObjectPoolManager1;

class WeaponSystem {
 public:
  static inline eng::Handle<ObjectPoolManager1> Pool;
  static inline eng::Handle<FinderPool1> Finder;

  /// A weapon-system spawn: from the pool with `lifeTime` (-1 keeps the
  /// object's own setting), or made and destroyed after `lifeTime` seconds
  /// (never when 0 or less). Null when the template is unknown or the pool
  /// has not started yet; callers skip what they would do with it.
  static eng::GameObject* spawn(std::string_view prefab, eng::Vec3 position, eng::Quat rotation,
                                float lifeTime);
  /// Sends an object back: to the pool when it is pooled, else destroys it.
  static void release(eng::GameObject& object);
};

/// Publishes the scene's pool and finder when it loads; forgets their
/// contents when it goes.
class WeaponSystemManager1 : public eng::Behaviour {
 public:
  void awake() override;
  void onDestroy() override;
};

}  // namespace OstrevaneWeaponSystemTank
