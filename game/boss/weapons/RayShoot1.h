#pragma once
// Instant-hit projectiles: RayShoot1 (a ray that hurts what it meets, draws
// its trail and may leave an explosion at the end) and ChainDamage1 (spawns
// chained projectiles toward successively nearer targets in its cone).
// Both act when they start and again on every later enable.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/boss/weapons/DamageBase1.h"

namespace eng {
class LineRenderer;
}

namespace OstrevaneWeaponSystemTank {

class RayShoot1 : public DamageBase1 {
 public:
  int Range = 10000;
  eng::Vec3 AimPoint{0};
  /// Explosion template left at the end of the ray.
  std::string Explosion;
  float LifeTime = 1.0f;
  eng::Handle<eng::LineRenderer> Trail;
  eng::Handle<ObjectPool1> objPool;
  bool actived = false;

  void awake() override;
  void start() override;
  void onEnable() override;

  void ShootRay();
};

class ChainDamage1 : public DamageBase1 {
 public:
  /// The chained projectile's template.
  std::string ChainObject;
  int NumberChain = 5;
  int Distance = 100;
  /// Smallest cosine toward a chained target.
  float Direction = 0.5f;
  bool actived = false;

  void start() override;
  void onEnable() override;

  void chainDamage();
};

}  // namespace OstrevaneWeaponSystemTank
