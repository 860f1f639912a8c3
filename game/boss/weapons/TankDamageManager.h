#pragma once
// A hit-point holder for the weapon system's "ApplyDamage" message: it
// loses the pack's damage per hit, dies once at 0 and then ignores hits once
// its points are below 0.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

namespace OstrevaneWeaponSystemTank {

struct DamagePack;
class ObjectPool1;

class TankDamageManager : public eng::Behaviour {
 public:
  bool isDead = false;
  /// Death effect template.
  std::string Effect;
  int HP = 100;
  eng::Handle<ObjectPool1> objPool;
  /// The owner of the last hit.
  eng::Handle<eng::GameObject> LatestHit;

  TankDamageManager();

  void awake() override;

  void ApplyDamage(const DamagePack& damage);
  void ApplyDamage(int damage);
  void Dead();
};

}  // namespace OstrevaneWeaponSystemTank
