#pragma once
// The gun of the boss-mode enemies: the wave soldiers and the attack
// helicopter. A rifleman fires single rounds at its soldier's target with a
// whole-metre scatter, in bursts paced by a delay counter that the
// soldier's fire event drives; a bazooka soldier fires once through its
// launcher when it reaches cover and holds that cover for 4.8 s.
//
// Each rifle shot resets the counter only when the round leaves, one frame
// after the shot was asked for, so with a fire event every frame the rifle
// fires bursts of two rounds one frame apart.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/boss/soldiers/SoldierGun.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class AiControllor;
class Heli_Control;
class ShipTimeDelay;

namespace OstrevaneWeaponSystemTank {
class TankWeaponLauncher;
}

namespace VelmontShooting {

/// The soldier reaches the gun through SoldierGun: the fire delay, the
/// flash, the bazooka flag, the cover hold and the single shot from cover.
class WeaponSystem : public SoldierGun {
 public:
  /// Not read by the weapon.
  eng::Handle<Heli_Control> heli_Control;
  /// Not read by the weapon.
  eng::Handle<ShipTimeDelay> shipTimeDelay;
  /// The soldier on the same object, found when the weapon starts.
  eng::Handle<AiControllor> aiControllor;
  /// Set by no operation; when true the weapon only hides its flash.
  bool isDied = false;
  /// The rifle round's template.
  std::string bulletPrefab;
  eng::Handle<eng::Transform> bulletSpawn;
  float bulletSpeed = 10.0f;
  std::vector<std::string> TargetTag{"Enemy"};
  std::vector<std::string> IgnoreTag;
  eng::Handle<OstrevaneWeaponSystemTank::TankWeaponLauncher> weaponLauncher;

  WeaponSystem();

  void start() override;
  void onDestroy() override;

  void HandleOnFire();
  /// One step of the burst counter: above 1 it counts down by the frame
  /// time, at 1 or below a rifle shot is asked for.
  void Fire();
  void shoot(float delay);
  void shoot2(float delay) override;

  eng::Routine ShootCoroutine(float delay);
  eng::Routine ShootCoroutine2(float delay);

 private:
  /// The bazooka soldier's 4.8 s in cover after its shot, then on to the
  /// next cover point.
  eng::Routine holdCover();
  int subscription_ = 0;
};

}  // namespace VelmontShooting
