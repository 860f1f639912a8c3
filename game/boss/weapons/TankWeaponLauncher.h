#pragma once
// The one launcher through which every boss-mode projectile weapon fires:
// the player's machine gun and rocket launcher, the rocket-launcher prop and
// the bazooka soldier. It keeps the shot gate, the magazine and the reload,
// scatters its shots, locks targets for homing missiles, spawns projectile,
// muzzle effect and shell (from the pool when the scene has one) and hands
// the projectile its owner, target and tag filters.
//
// While the boss level is paused or over the launcher clears its fire flags
// every frame and neither fires, aims, locks nor reloads.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/boss/weapons/WeaponBase1.h"

namespace eng {
class AudioSource;
class Camera;
class GameObject;
class ImGuiHud;
class ParticleSystem;
class Transform;
}  // namespace eng

namespace OstrevaneWeaponSystemTank {

class TankWeaponLauncher : public WeaponBase1 {
 public:
  /// Fire button held (fireEnter / fireExit).
  bool FireBtnDown = false;
  /// The player's launcher: shots shake the camera.
  bool isPlayer = false;
  eng::Handle<eng::ParticleSystem> muzzleFlash;
  /// Selected: aims, locks, reloads and draws its interface.
  bool OnActive = false;
  bool Seeker = false;
  bool OnScreenAiming = false;
  /// Smallest cosine between the forward axis and a lockable target.
  float AimDirection = 0.8f;
  int MaxAimRange = 10000;
  bool SnapCrosshair = true;
  /// Muzzles, used in turn.
  std::vector<eng::Handle<eng::Transform>> MissileOuter;
  /// Projectile template.
  std::string Missile;
  /// Seconds; consecutive shots are more than twice this apart.
  float FireRate = 0.1f;
  /// Scatter in hundredths of the unit forward vector.
  float Spread = 1.0f;
  float ForceShoot = 8000.0f;
  int NumBullet = 1;
  int Ammo = 10;
  int AmmoMax = 10;
  bool InfinityAmmo = false;
  float ReloadTime = 1.0f;
  bool ShowHUD = true;
  bool ShowCrosshair = true;
  std::string CrosshairTexture, TargetLockOnTexture, TargetLockedTexture;
  float DistanceLock = 200.0f;
  float TimeToLock = 2.0f;
  std::string Shell;
  float ShellLifeTime = 4.0f;
  /// Ejection ports, indexed like MissileOuter.
  std::vector<eng::Handle<eng::Transform>> ShellOuter;
  int ShellOutForce = 300;
  std::string Muzzle;
  float MuzzleLifeTime = 2.0f;
  /// Not read: the shot shake uses the fixed force (0, 1, 0).
  eng::Vec3 ShakeForce{0, 1, 0};
  std::vector<eng::AudioClip> SoundGun;
  eng::AudioClip SoundReloading, SoundReloaded;
  /// Time of the last unlock.
  float timetolockcount = 0.0f;
  /// Time base of the shot gate.
  float nextFireTime = 0.0f;
  /// The locked target.
  eng::Handle<eng::GameObject> target;
  eng::Vec3 torqueTemp{0};
  float reloadTimeTemp = 0.0f;
  eng::Handle<eng::AudioSource> audioSource;
  bool Reloading = false;
  /// Remaining reload fraction, 1 down to 0.
  float ReloadingProcess = 0.0f;
  std::string CrosshairObject;
  eng::Handle<eng::GameObject> crosshair;
  std::string Icon;
  eng::Vec3 AimPoint{0};
  eng::Handle<eng::GameObject> AimObject;
  /// Auto fire held (the player gun writes it every frame).
  bool Isfiring = false;
  eng::Handle<eng::Camera> CurrentCamera;
  eng::Vec3 crosshairPos{0};
  int currentOuter = 0;

  TankWeaponLauncher();

  void start() override;
  void update() override;
  void fixedUpdate() override;

  /// One shot if the gate allows.
  void Shoot();
  void fireEnter();
  void fireExit();
  void Unlock();
  /// Shakes the main camera with force (0, 1, 0) from `position`.
  static void shakeCamera(eng::Vec3 position);
  void DrawTargetLockon(eng::ImGuiHud& hud, const eng::GameObject& aimtarget, bool locked);
  void DrawCrosshair(eng::ImGuiHud& hud);

 protected:
  /// The weapon kit's own launcher (Rocket_Fire): no boss-mode freeze, no
  /// firing by itself, no shot shake or muzzle flash, and a physics
  /// projectile pushed by a plain force.
  bool kitLauncher_ = false;

 private:
  void lockOn(float now);
  void drawInterface(eng::ImGuiHud& hud);
  float cosineTo(eng::Vec3 point) const;
  /// The muzzle at `index`, or null when absent.
  eng::Transform* outer(const std::vector<eng::Handle<eng::Transform>>& list, int index) const;
  void playOnce(const eng::AudioClip& clip);
  /// The tag of the projectile template, learnt from the first shot.
  std::string missileTag_;
};

/// The weapon kit's second launcher class: the same fields and logic
/// without the boss-mode hooks. Nothing in the game fires it; scenes may.
class Rocket_Fire : public TankWeaponLauncher {
 public:
  Rocket_Fire() { kitLauncher_ = true; }
};

}  // namespace OstrevaneWeaponSystemTank
