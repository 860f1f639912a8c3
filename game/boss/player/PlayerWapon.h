#pragma once
// The boss-mode gun station: one stationary machine gun with a scope and a
// rocket launcher. It drives the machine-gun launcher (auto fire while the
// aim ray rests on an enemy, or the held fire button), keeps a magazine
// that a reload refills, leaves bullet holes, flashes and shakes the camera,
// switches the scope and sets the look's sensitivity for the scope states.
//
// Auto fire keeps going for 1 s after the aim leaves the enemies for another
// object on the aim layers, and stops at once on empty space.

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"

namespace eng {
class Animation;
class Animator;
class Camera;
class GameObject;
class Slider;
class Transform;
}  // namespace eng

namespace OstrevaneWeaponSystemTank {
class TankWeaponLauncher;
}

class AutoAimAssist1;
class MyCamera;
class ZoomIn_out;

class PlayerWapon : public eng::Behaviour {
 public:
  static inline eng::Handle<PlayerWapon> instance;
  /// Scope on.
  static inline bool FOV = false;
  /// Read by nothing.
  static inline int damage = 15;
  /// Length of the aim ray.
  static inline float range = 5000.0f;
  /// Delay of the reload: a reload finishes at the next pass of delayed calls.
  static inline float reloadTime = 0.0f;

  eng::Handle<eng::Animator> animator;
  /// The rocket launcher; its Ammo is the rocket count.
  eng::Handle<OstrevaneWeaponSystemTank::TankWeaponLauncher> RPGLauncher;
  bool aimed = false;
  int magazineSize = 100;
  int bulletsLeft = 0;
  int bulletsShot = 0;
  eng::Handle<eng::GameObject> gunflash;
  eng::Handle<eng::Camera> fpsCam;
  /// Moved to the aim ray's hit point; muzzle flashes appear there.
  eng::Handle<eng::Transform> attackPoint;
  eng::RaycastHit rayHit;
  eng::LayerMask whatIsEnemy = eng::kDefaultRaycastLayers;
  /// The machine-gun launcher.
  eng::Handle<OstrevaneWeaponSystemTank::TankWeaponLauncher> GunFire;
  eng::Handle<eng::GameObject> fireOn, fireOff;
  eng::Handle<eng::GameObject> AimAssistOn, AimAssistOff;
  std::string muzzleFlash;
  std::string bulletHoleGraphic;
  /// The fire button is held.
  bool allowShootingBullets = false;
  eng::Handle<eng::GameObject> scopePressed, scopeUnpressed;
  bool AutoFire = false;
  eng::Handle<eng::GameObject> Firebullet, Firebullet2;
  std::string MatelSpark;
  eng::Handle<eng::Animation> gunAnimation;
  eng::Handle<eng::GameObject> rocketLauncher;
  std::string Fireclip = "Fire", Reloadclip = "Reload";
  /// The zoom slider; its value is the camera's field of view.
  eng::Handle<eng::Slider> slider;
  eng::Handle<eng::GameObject> ScopeZoom;
  eng::Handle<AutoAimAssist1> autoAimAssist1;
  /// The bullet holes made so far, at most 20.
  std::vector<eng::Handle<eng::GameObject>> bulletHoleObj;
  eng::Handle<MyCamera> mycamera;
  /// The auto-fire state: the launcher fires and the animation plays while set.
  bool GunFireAnimation = false;
  eng::Handle<eng::GameObject> fire;

  PlayerWapon();

  void awake() override;
  void start() override;
  void update() override;

  void AutoFireOn();
  void AutoFireOff();
  void Aimassiston();
  void Aimassiststop();
  void ButtonPress(const std::string& str);
  void ReloadButton(const std::string& str);
  void AimButton(const std::string& str);
  void SliderMover();
  void Rocketlouncher();
  void GunAnimationPlay();
  void GunAnimationStop();
  void gunAnimationFalseMethod();
  void ResetShot() {}
  void Shoot();
  void Reload();
  void ReloadFinished();

  static bool isMetalTag(const std::string& tag);

 private:
  void autoFireTest();
  /// Casts the aim ray once per frame; true when it hit this frame.
  bool aimRay();
  void placeBulletHole();
  int64_t rayFrame_ = -1;
  bool rayHitThisFrame_ = false;
};
