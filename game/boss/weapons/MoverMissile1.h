#pragma once
// The homing missile's flight: forward at a ramping speed with noise, a turn
// toward its target while the target stays in its cone, a periodic search
// for a new target, and self-detonation half a second before its lifetime
// ends.

#include "engine/core/Math.h"
#include "game/boss/weapons/WeaponBase1.h"

namespace eng {
class Rigidbody;
}

namespace OstrevaneWeaponSystemTank {

class MoverMissile1 : public WeaponBase1 {
 public:
  float LifeTime = 5.0f;
  float Speed = 80.0f;
  float SpeedMax = 80.0f;
  float SpeedMult = 1.0f;
  float speedTemp = 0.0f;
  /// Turn rate toward the target.
  float Damping = 3.0f;
  eng::Vec3 Noise{20, 20, 20};
  /// Smallest cosine toward a target that keeps or finds it.
  float TargetLockDirection = 0.5f;
  int DistanceLock = 70;
  /// Frames between target searches, less two.
  int DurationLock = 40;
  bool Seeker = false;
  bool locked = false;
  int timetorock = 0;
  float timeCount = 0.0f;

  void awake() override;
  void start() override;
  void onEnable() override;
  void fixedUpdate() override;
  void update() override;

 private:
  bool pooled() const;
  void search();
};

}  // namespace OstrevaneWeaponSystemTank
