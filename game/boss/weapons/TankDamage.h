#pragma once
// The impact-and-blast damage of a launcher's projectile: it goes off on a
// collision, on a swept ray hit, or on its timer, leaves its effect, and
// hurts by contact or by blast. Projectiles aimed at the player hurt the
// player directly.

#include "engine/core/Math.h"
#include "game/boss/weapons/DamageBase1.h"

namespace eng {
struct Collision;
}

namespace OstrevaneWeaponSystemTank {

class TankDamage : public DamageBase1 {
 public:
  /// Blast damage instead of contact damage.
  bool Explosive = false;
  float DamageRadius = 20.0f;
  /// Sweep a ray each frame to catch hits a fast projectile would skip.
  bool RayChecker = false;
  float ExplosionRadius = 20.0f;
  float ExplosionForce = 1000.0f;
  /// A collision sets the projectile off.
  bool HitedActive = true;
  /// Seconds after enabling when it goes off by itself.
  float TimeActive = 0.0f;
  float timetemp = 0.0f;
  eng::Handle<ObjectPool1> objPool;
  eng::Vec3 prevpos{0};
  /// Camera-shake force on collision.
  eng::Vec3 shaker{0, 1, 0};

  TankDamage();

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void onCollisionEnter(const eng::Collision& collision) override;

  /// Sets the projectile off where it is.
  void Active();
  void ExplosionDamage();
  void NormalDamage(const eng::Collision& collision);

 private:
  /// Returned to the pool, or on its way out.
  bool spent() const;
};

/// Hurts the boss-mode player through the running organiser; nothing
/// outside a boss level.
void hurtBossPlayer(float damage);

}  // namespace OstrevaneWeaponSystemTank
