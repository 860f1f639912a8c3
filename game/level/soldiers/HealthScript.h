#pragma once
// A soldier's health: health and shields, shield regeneration, staggering,
// the floating health bar and the death check, which ends a soldier at once,
// in a slow-motion kill, hands the last soldier of a level to the kill
// camera, or leaves it standing for the kill camera's bullet.
//
// Named methods: "Damage" (a float, or a WeaponBehavior::SoldierDamage with
// its headshot flag: the player's shotgun instant kill), "killCode" (run by
// name at the end of a slow-motion kill), "enableHealthBar",
// "disableHealthBar", "disableAllColliders" (template bindings) and
// "setHealthBarVisible" (bool: shows or hides the bar's first child).
// The health sits on the soldier's root, above its hit boxes.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class Animator;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace eng

class AccessibleObjectsHandler;

namespace Marlowen {

class BaseScript;
class GunScript;
class SoundScript;
class TargetScript;

class HealthScript : public eng::Behaviour {
 public:
  HealthScript();

  /// The kill camera's target point; moved onto the last body part hit.
  eng::Handle<eng::Transform> actionBulletTP;
  /// The floating health bar; its first child is what shows, with a slider.
  eng::Handle<eng::GameObject> healthBar;
  /// Full health, the bar's 100 %; = health when created.
  float defaultHealth = 100.0f;
  float health = 100.0f;
  float shields = 25.0f;
  /// Regeneration ceiling; = shields when created.
  float maxShields = 10.0f;
  /// Shields absorb a hit entirely while they can.
  bool shieldsBlockDamage = false;
  /// Seconds without damage before shields regenerate.
  float timeBeforeShieldRegen = 5.0f;
  float currentTimeBeforeShieldRegen = 0.0f;
  /// Shield points per second.
  float shieldRegenRate = 10.0f;
  eng::Handle<TargetScript> myTargetScript;
  eng::Handle<BaseScript> myAIBaseScript;
  /// Found when created.
  eng::Handle<SoundScript> soundScript;
  /// Ragdoll bodies, kinematic while alive.
  std::vector<eng::Handle<eng::Rigidbody>> rigidbodies;
  /// Ragdoll colliders switched on at death.
  std::vector<eng::Handle<eng::Collider>> collidersToEnable;
  /// Switched off at death.
  eng::Handle<eng::Behaviour> rotateToAimGunScript;
  eng::Handle<eng::Animator> animator;
  eng::Handle<GunScript> gunScript;
  /// Area damage already taken this frame.
  bool beenHitYetThisFrame = false;
  /// The last damage was a headshot; passed to the kill report.
  bool isHeadShot = false;
  /// Dead, or handed to the kill camera.
  bool isdead = false;
  /// The level hub, taken when created.
  eng::Handle<AccessibleObjectsHandler> aOH;
  /// Minimum damage of a hit that can stagger.
  float staggerThreshhold = 1.0f;
  bool canStagger = false;
  float staggerOdds = 0.5f;
  float timeTillNextStagger = 1.0f;
  float timeBetweenNextStaggers = 1.0f;

  void awake() override;
  void update() override;

  void Damage(float damage, bool headShot);
  void ReduceHealthAndShields(float damage);
  /// Area damage: hurts once per frame however many parts it touches.
  eng::Routine SingleHitBoxDamage(float damage);
  void stagger();
  void disableAllColliders();
  void enableHealthBar();
  void disableHealthBar();
  void HealthBarHandler();
  void killCode();
  /// The kill camera's bullet has arrived.
  void ActionCameraKill();
  bool actionBulletForRadarLevelLastEnemy();
  /// The objective's last enemy goes to the kill camera when it asks for it.
  bool actionBulletForObjectiveLastEnemy();

  /// The kill camera's shortest reach: a last soldier closer to the camera
  /// than this dies at once.
  static constexpr float kActionCamMinDistance = 3.0f;

 private:
  void DeathCheck();
  void GrenadeDeathCheck();
  void KillAI();
  void handToActionCamera();
};

}  // namespace Marlowen
