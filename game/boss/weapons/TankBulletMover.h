#pragma once
// Straight-flying projectiles: TankBulletMover (a shell or bullet driven
// forward at a ramping speed) and MoverBullet (a physics shell that may
// instead face along its own velocity).

#include "game/boss/weapons/WeaponBase1.h"

namespace eng {
class Rigidbody;
}

namespace OstrevaneWeaponSystemTank {

class TankBulletMover : public WeaponBase1 {
 public:
  /// Seconds until the projectile goes.
  int Lifetime = 0;
  float Speed = 80.0f;
  float SpeedMax = 80.0f;
  float SpeedMult = 1.0f;
  float speedTemp = 0.0f;
  eng::Handle<eng::Rigidbody> rigidBody;

  void awake() override;
  void start() override;
  void onEnable() override;
  void fixedUpdate() override;

 protected:
  bool pooledAndIdle() const;
  /// Starts the projectile's timed return (pooled) or its destruction.
  virtual void scheduleEnd(bool atStart);
  void ramp(float step);
};

class MoverBullet : public TankBulletMover {
 public:
  void fixedUpdate() override;

 protected:
  void scheduleEnd(bool atStart) override;
};

}  // namespace OstrevaneWeaponSystemTank
