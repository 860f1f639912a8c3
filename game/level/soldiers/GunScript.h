#pragma once
// A soldier's gun: while a target is assigned it runs firing cycles of
// volleys of bursts at the target while it is in sight, pauses between
// volleys, reloads when the magazine is empty, and now and then asks the
// brain to throw a grenade at where the target was last seen. Its shots are
// heard by the soldier's enemy teams within soundRadius.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Layers.h"

namespace eng {
class AudioSource;
class GameObject;
class Transform;
}  // namespace eng

namespace Marlowen {

class AnimationScript;
class BaseScript;
class SoundScript;

class GunScript : public eng::Behaviour {
 public:
  eng::Handle<BaseScript> myAIBaseScript;
  eng::Handle<AnimationScript> animationScript;
  eng::Handle<SoundScript> soundScript;
  /// Plays shots and reloads; the muzzle's when not set.
  eng::Handle<eng::AudioSource> audioSource;
  /// Teams that hear the shots; the brain's enemy teams when started.
  std::vector<int> enemyTeams;
  /// Template of the bullet to spawn.
  std::string bulletObject;
  /// The shooter's body, handed to each bullet as its owner.
  eng::Handle<eng::Transform> playerBody;
  eng::AudioClip bulletSound;
  /// 0 once the soldier is handed to the kill camera.
  float bulletSoundVolume = 1.0f;
  /// The muzzle.
  eng::Handle<eng::Transform> bulletSpawn;
  eng::Handle<eng::GameObject> muzzleFlash;
  eng::Handle<eng::Transform> muzzleFlashSpawn;
  float flashDestroyTime = 0.3f;
  bool canCurrentlyFire = true;
  int pelletsPerShot = 1;
  bool isRocketLauncher = false;
  /// Template of the grenade.
  std::string secondaryFireObject;
  float oddsToSecondaryFire = 0.1f;
  float minDistForSecondaryFire = 10.0f;
  float maxDistForSecondaryFire = 50.0f;
  bool canFireGrenadeAgain = false;
  eng::Vec3 lastPosTargetSeen{0};
  bool needsLOSForSecondaryFire = false;
  /// False during the grenade cool-down.
  bool canThrowGrenade = true;
  float minTimeBetweenSecondaryFire = 4.0f;
  float minPauseTime = 1.0f;
  float randomPauseTimeAdd = 2.0f;
  int minRoundsPerVolley = 1;
  int maxRoundsPerVolley = 10;
  /// Shots per volley divided by shotsPerBurst, when created.
  int minBurstsPerVolley = 1;
  int maxBurstsPerVolley = 10;
  /// Bursts left in this volley.
  int currentRoundsPerVolley = 0;
  /// Bursts per second.
  float rateOfFire = 2.0f;
  float timeBetweenBursts = 0.5f;
  /// Shots per second inside a burst.
  float burstFireRate = 12.0f;
  int shotsPerBurst = 1;
  float timeBetweenBurstBullets = 1.0f / 12.0f;
  int bulletsUntilReload = 60;
  int currentBulletsUntilReload = 60;
  eng::AudioClip reloadSound;
  float reloadSoundVolume = 1.0f;
  bool isReloading = false;
  float reloadTime = 2.0f;
  /// Spread, degrees each way.
  float inaccuracy = 1.0f;
  /// Halved when created.
  float maxFiringAngle = 10.0f;
  float maxSecondaryFireAngle = 40.0f;
  eng::Quat fireRotation{1, 0, 0, 0};
  eng::Handle<eng::Transform> targetTransform;
  eng::Handle<eng::Transform> LOSTargetTransform;
  eng::LayerMask LOSLayermask = eng::kDefaultRaycastLayers;
  float timeBetweenLOSChecks = 2.0f;
  bool aware = false;
  bool isFiring = false;
  bool isWaiting = false;
  float distInFrontOfTargetAllowedForCover = 3.0f;
  float coverTransitionTime = 0.45f;
  float rayDist = 0.0f;
  float soundRadius = 7.0f;
  /// Squared when created.
  float minimumDistToFireGun = 0.0f;
  float maximumDistToFireGun = 9999.0f;
  /// Counts down by 1 each frame; grenades only once it is below 0.
  float timer = 30.0f;
  eng::Handle<eng::Transform> grenadeSpawn;

  void awake() override;
  void start() override;
  void update() override;

  void AssignTarget(eng::Transform* newTarget, eng::Transform* newLOSTarget);
  void ChangeTargets(eng::Transform* newl, eng::Transform* newt);
  void EndEngage();
  void SetCanCurrentlyFire(bool b) { canCurrentlyFire = b; }
  void SetAware() { aware = true; }
  void SetEnemyBaseScript(BaseScript* x) { myAIBaseScript = x; }
  bool IsFiring() const { return isFiring; }
  bool IsReloading() const { return isReloading; }

  /// Fires one shot (all its pellets) at the target.
  void FireOneShot();
  /// Tries a grenade at lastPosTargetSeen.
  void FireOneGrenade();

 private:
  eng::Routine Fire();
  eng::Routine Volley();
  eng::Routine GrenadeCoolDown();
  eng::Routine HideFlash(eng::Handle<eng::GameObject> flash);
  eng::Vec3 muzzle() const;
  bool soldierMayFire() const;
  bool warnedNoBullet_ = false;
};

}  // namespace Marlowen
