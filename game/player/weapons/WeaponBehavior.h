#pragma once
// One weapon of the first-person player: every gun, the melee weapons, the
// unarmed state and the hand grenade are objects under the player's weapon
// object, each with its own record. The record carries the weapon's whole
// state (ammunition, damage, rates, poses, sounds, effects) with the defaults
// a designer sees on a fresh weapon; the firing, reload and effect steps that
// act on it live in WeaponBehavior.cpp.
//
// Named operations (the inventory, the movement, the hub's buttons and
// delayed calls reach them by name): "InitializeWeapon", "CancelWeaponPull"
// (bool: neutral animation), "CheckForReload", "Fire", "ShotGunCustomFire",
// "EnableShotGunFire", "setAutoFireFalse"; routines "FireOneShot" and
// "Reload".
//
// The fire clock: guns faster than 0.3 s between shots pace on the audio
// clock (real time), slower ones on the game clock. The shot sound of a gun
// faster than 0.5 s at time scale 1 is scheduled on the audio clock at the
// moment of the next shot (audio time now plus the time to that shot, in
// whichever clock paces the gun); otherwise it plays at once.
//
// The shotgun instant kill (5000 to the soldier under the crosshair, re-armed
// 2 s later or by the end of a reload) is given only by a shot actually
// fired, one that came from auto-shoot or the shotgun button. The soldier
// takes it through its health's named method "Damage" with a
// WeaponBehavior::SoldierDamage argument.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Layers.h"
#include "engine/core/Bounds.h"
#include "engine/core/Routine.h"
#include "engine/physics/Physics.h"

namespace eng {
class Animator;
class AudioSource;
class CharacterController;
class GameObject;
class Light;
class Material;
class ParticleSystem;
class Renderer;
class Rigidbody;
class Transform;
}  // namespace eng

namespace Marlowen {
class HealthScript;
class HitBox;
}
class AiControllor;
class AccessibleObjectsHandler;
class AmmoText;
class CameraControl;
class CamAndWeapAnims;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class Ironsights;
class PlayerWeapons;
class SmoothMouseLook;
class WeaponEffects;
class WeaponPivot;

class WeaponBehavior : public eng::Behaviour {
 public:
  /// The argument of a soldier health's named "Damage" (the instant kill).
  struct SoldierDamage {
    float damage = 0.0f;
    bool headShot = false;
  };
  /// Damage of the shotgun instant kill.
  static constexpr float kShotgunKillDamage = 5000.0f;

  WeaponBehavior();
  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  /// Draw: the inventory calls it when it selects the weapon.
  void InitializeWeapon();
  /// Ends a pull (bow, grenade); with `neutralAnim` the weapon animator returns to "Neutral".
  void CancelWeaponPull(bool neutralAnim);
  /// The movement's reload request: starts "Reload" when the magazine can take bullets.
  bool CheckForReload();
  /// One trigger pull: gates, fire clock, shot sound and the shot routine.
  void Fire();
  /// Timed routine of one shot: ammunition, rays or projectile.
  eng::Routine FireOneShot();
  /// Timed routine of one reload step (the whole magazine, or one step of bullets).
  eng::Routine Reload();
  /// The shotgun button: fires when the crosshair ray meets something.
  void ShotGunCustomFire();
  void EnableShotGunFire();
  /// Clears the hub's auto-fire once it has outlived the last test on a target.
  void setAutoFireFalse();
  /// Plays the shot sound on the next of the two alternating sources at `playTime` (audio clock).
  void PlayerAltAutoFireSources(double playTime);
  void qualitySetting();

  // --- shared between weapons --------------------------------------------
  /// Auto-shoot is on (the weapon fires by itself at a target under the crosshair).
  static inline bool autoShoot = false;
  /// Carried for the aim-assist settings; nothing reads it.
  static inline bool aimAssist = false;
  /// The upward kick is applied; aim assist clears it while the aim is on a head.
  static inline bool useKickUp = true;
  /// Marker moved to each hit point; the kill cameras read it.
  static inline eng::Handle<eng::Transform> lastHitPointRef;
  /// Health of the soldier hit last.
  static inline eng::Handle<Marlowen::HealthScript> lastHitEnemyHealthScript;
  /// Boss-mode soldier hit last in a sniper level.
  static inline eng::Handle<AiControllor> lastHitEnemyAiController;

  // --- auto-shoot ---------------------------------------------------------
  float AutoFireCoolDownTime = 0.1f;           ///< seconds between two auto-shoot tests
  float isAutoFiringFalseCoolDownTime = 0.15f;  ///< how long auto-fire outlives the last test on a target
  float lastIsAutoFiringFalseTime = 0.0f;
  float lastRaycastTime = 0.0f;

  // --- scope, model and aim -------------------------------------------------
  eng::Handle<eng::GameObject> scope;
  eng::Handle<eng::GameObject> gunModel;
  eng::Handle<eng::GameObject> ironSite;
  eng::Handle<eng::Animator> scopAnimatorForFireJerk;
  eng::Handle<eng::Animator> blackMaskForScopeAnimator;
  eng::Handle<eng::GameObject> scopeCamera;
  float aimStrength = 0.3f;
  bool lockAim = true;
  eng::Handle<eng::Transform> bloodPosition;
  bool shotgunFireEnabled = true;
  eng::Handle<eng::ParticleSystem> bloodParticle;
  eng::Handle<eng::Transform> fpsCamRef;
  eng::Handle<eng::Animator> PlayerModelAnim;
  eng::Handle<eng::Animator> tpPistolAnim;
  eng::Handle<eng::Animator> tpShotgunAnim;
  eng::Handle<eng::Animator> tpBowAnim;

  // --- links (found when the weapon first starts) ---------------------------
  eng::Handle<eng::GameObject> playerObj;
  eng::Handle<eng::GameObject> weaponObj;
  eng::Handle<eng::GameObject> ammoUiObj;
  eng::Handle<eng::GameObject> ammoUiObjShadow;
  eng::Handle<AmmoText> AmmoText1;
  eng::Handle<AmmoText> AmmoText2;
  eng::Handle<eng::Transform> myTransform;
  eng::Handle<eng::Transform> mainCamTransform;
  eng::Handle<FPSRigidBodyWalker> FPSWalkerComponent;
  eng::Handle<PlayerWeapons> PlayerWeaponsComponent;
  eng::Handle<Ironsights> IronsightsComponent;
  eng::Handle<FPSPlayer> FPSPlayerComponent;
  eng::Handle<InputControl> InputComponent;
  eng::Handle<SmoothMouseLook> MouseLookComponent;
  eng::Handle<WeaponEffects> WeaponEffectsComponent;
  eng::Handle<CameraControl> CameraControlComponent;
  eng::Handle<WeaponPivot> WeaponPivotComponent;
  eng::Handle<CamAndWeapAnims> CamAndWeapAnimsComponent;
  eng::Handle<eng::GameObject> weaponDropObj;
  eng::Handle<eng::GameObject> weaponMesh;
  eng::Vec3 initialWeaponMeshScale{0};
  eng::Vec3 weaponMeshInitalPos{0};
  eng::Handle<eng::Animator> AnimatorComponent;
  eng::Handle<eng::Animator> WeaponAnimatorComponent;
  eng::Handle<eng::Animator> CameraAnimatorComponent;

  // --- inventory --------------------------------------------------------------
  bool haveWeapon = false;
  bool cycleSelect = true;
  bool droppable = true;
  bool addsToTotalWeaps = true;
  int weaponNumber = 0;  ///< index in the inventory

  // --- ammunition and damage ------------------------------------------------
  int ammo = 150;            ///< reserve (without a magazine: what is carried)
  int bulletsLeft = 0;       ///< in the magazine
  int bulletsPerClip = 30;
  /// Bullets loaded per reload step; equal to bulletsPerClip means whole-magazine reloads.
  int bulletsToReload = 50;
  int maxAmmo = 999;
  int damage = 10;
  float damageAmt = 0.0f;    ///< damage of the hit being resolved
  int force = 200;
  float range = 100.0f;      ///< metres a shot reaches
  float rangeAmt = 0.0f;     ///< reach of the current melee swing
  float fireRate = 0.097f;   ///< seconds between shots
  int projectileCount = 1;   ///< rays or projectiles (pellets) per shot
  int hitCount = 0;
  /// 0: the weapon fires rays; otherwise the pool slot of its projectile.
  int projectilePoolIndex = 0;
  float projSpawnForward = 0.5f;
  eng::Handle<eng::GameObject> projectile;
  eng::Handle<eng::Rigidbody> projBody;
  float projectileForce = 0.0f;
  bool pullProjectileForce = false;
  float minimumProjForce = 1.5f;
  float projectileForceAmt = 0.0f;
  float projRotUp = 0.0f;
  float projRotSide = 0.0f;

  // --- pull and release -------------------------------------------------------
  bool fireOnRelease = false;
  bool fireOnReleaseState = false;
  bool doReleaseFire = false;
  bool doCamReleaseAnim1 = false;
  float CamReleaseAnim1speed = 1.0f;
  bool doCamReleaseAnim2 = false;
  float CamReleaseAnim2speed = 1.0f;
  bool doCamPullAnim1 = false;
  float CamPullAnim1speed = 1.0f;
  bool doCamPullAnim2 = false;
  float CamPullAnim2speed = 1.0f;
  bool useWeaponKick = true;
  float pullTime = 0.5f;
  float pullTimer = 0.5f;
  float releaseTime = 0.5f;
  float releaseTimer = 0.5f;
  float maxHoldTime = 3.0f;
  float fireHoldTimer = 0.0f;
  float fireHoldMult = 0.0f;  ///< pull fraction 0..1
  float pullBackAmt = 0.0f;
  bool pullAnimState = false;
  bool releaseAnimState = false;
  float fuseTime = 2.0f;

  // --- fire modes ---------------------------------------------------------------
  bool fireModeSelectable = false;
  bool fireModeState = false;
  bool semiAuto = false;
  bool semiState = false;
  bool burstFire = false;
  bool burstAndAuto = false;
  int burstShots = 3;
  bool burstState = false;
  int burstShotsFired = 0;
  bool burstHold = false;
  bool silentShots = false;
  bool initialSilentShots = false;
  bool fireableUnderwater = true;
  bool waterFireState = false;
  bool unarmed = false;
  bool doReload = true;
  bool nonReloadWeapon = false;
  bool swingSide = false;
  float shootStartTime = -16.0f;  ///< game time of the last shot
  bool showAimingCrosshair = true;
  bool showZoomedCrosshair = false;

  // --- melee ----------------------------------------------------------------------
  /// Non-zero marks a melee weapon: seconds from the swing start to its hit.
  float meleeSwingDelay = 0.0f;
  float tpMeleeSwingDelay = 1.0f;
  bool offhandMeleeAttack = false;
  float meleeAttackTime = 0.3f;
  float offhandMeleeDelay = 0.15f;
  float offhandMeleeRange = 1.5f;
  float offhandMeleeDamage = 100.0f;
  bool allowDownwardMelee = true;
  bool meleeIfNoAmmo = false;
  float lastMeleeTime = 0.0f;
  bool meleeBlendState = false;
  bool meleeActive = false;  ///< a strike is under way

  // --- dead-zone aiming, zoom and block -----------------------------------------
  float verticalDZUpper = 31.0f;
  float verticalDZLower = 12.0f;
  float horizontalDZ = 48.0f;
  bool canZoom = true;
  bool zoomIsBlock = false;  ///< zoom raises a melee block instead
  bool canJumpZoom = false;
  bool hitCancelsBlock = true;
  bool slomoBackstab = true;
  bool onlyBlockMelee = false;
  bool shootFromBlock = false;
  float blockDefenseAmt = 0.5f;  ///< share of damage a block removes
  float blockCoverage = 0.45f;   ///< least dot product of attack and view for a block
  float zoomFOV = 55.0f;
  float zoomFOVTp = 0.0f;
  float zoomFOVDz = 53.0f;
  float zoomSensitivity = 0.3f;
  bool fpZoomForTp = false;
  bool dropWillDupe = false;

  // --- poses ------------------------------------------------------------------------
  float unzoomXPosition = -0.02f;
  float unzoomYPosition = 0.0127f;
  float unzoomZPosition = 0.0f;
  float zoomXPosition = -0.07f;
  float zoomYPosition = 0.032f;
  float zoomZPosition = 0.0f;
  float blockRoll = 30.0f;
  float backstabXPosition = -0.07f;
  float backstabYPosition = 0.032f;
  float backstabZPosition = 0.0f;
  float backstabRoll = 30.0f;
  float weapRollAmt = 1.0f;
  float rollAngleVel = 0.0f;
  float weapRollAmtSmoothed = 0.0f;
  float strafeSmoothed = 0.0f;
  float crouchWalkYPosition = -0.01f;
  float crouchYPosition = -0.005f;
  float crouchXPosition = -0.005f;
  float walkYPosition = -0.008f;
  float sprintXPosition = 0.075f;
  float sprintYPosition = 0.0075f;
  float sprintZPosition = 0.0f;
  eng::Vec3 walkBobAngles{1, 1, 1};
  eng::Vec3 walkBobPosition{1, 1, 1};
  eng::Vec3 sprintBobAngles{1, 1, 1};
  eng::Vec3 sprintBobPosition{1, 1, 1};
  eng::Vec3 zoomBobAngles{1, 1, 1};
  eng::Vec3 zoomBobPosition{1, 1, 1};
  eng::Vec3 crouchBobAngles{1, 1, 1};
  eng::Vec3 crouchBobPosition{1, 1, 1};
  eng::Vec3 proneBobAngles{1, 1, 1};
  eng::Vec3 proneBobPosition{1, 1, 1};
  float swayAmountUnzoomed = 1.0f;
  float swayAmountZoomed = 1.0f;
  float idleSwayAmt = 1.0f;
  float swimIdleSwayAmt = 1.0f;
  float zoomIdleSwayAmt = 1.0f;
  bool PistolSprintAnim = false;
  bool verticalWeapon = false;
  bool hideAnimState = false;
  float rollRot = 0.0f;
  float rollNeutralAngle = 0.0f;
  float initialRollAngle = 0.0f;
  float rollSwayAmt = 30.0f;
  float strafeRoll = 0.5f;
  float strafeSideUnzoom = 0.5f;
  float strafeSideZoom = 0.2f;
  float strafeSideSprint = 0.2f;

  // --- third person ---------------------------------------------------------------
  int tpWeaponAnimType = 0;  ///< 6 a bow, 7 a thrown weapon
  bool tpUseShotgunAnims = false;
  bool tpOffhandMeleeIsBash = false;
  float tpSwingTimeL = 0.14f;
  float tpSwingTimeR = 0.25f;

  // --- shots and stance -------------------------------------------------------------
  eng::LayerMask bulletMask;
  eng::LayerMask liquidMask;  ///< bulletMask without layer 18 (the ray through water)
  eng::Vec3 gunAngleVel{0};
  eng::Vec3 gunAnglesTarget{0};
  eng::Vec3 gunAngles{0};
  bool canShoot = true;
  bool shooting = false;
  bool sprintAnimState = false;
  bool sprintState = false;
  float recoveryTime = 0.0f;
  float recoveryTimeAmt = 0.0f;
  float horizontal = 0.0f;
  float vertical = 0.0f;

  // --- reload and draw ----------------------------------------------------------------
  int bulletsNeeded = 0;
  int bulletsReloaded = 0;
  float reloadTime = 1.75f;
  float reloadStartTime = 0.0f;
  bool reloadState = false;
  /// A manual reload or a cut that filled the magazine; cleared when a run
  /// reaches its refill.
  bool sprintReloadState = false;
  float reloadEndTime = 0.0f;
  float readyTime = 0.6f;
  float offhandThrowReadyMod = 0.4f;
  float readyTimeAmt = 0.0f;
  bool isOffhandThrow = false;
  float startTime = 0.0f;
  float reloadLastTime = 1.2f;
  float reloadLastStartTime = 0.0f;
  bool lastReload = false;
  bool cantFireState = false;

  // --- shot geometry ------------------------------------------------------------------
  eng::Handle<eng::Transform> shotOrigin;
  eng::Vec3 origin{0};
  eng::Vec3 direction{0};
  float shotOriginDist = 0.5f;
  eng::Ray weaponRay;
  eng::Vec3 weaponLookDirection{0, 0, 1};
  eng::Vec3 lookDirection{0, 0, 1};

  // --- muzzle -------------------------------------------------------------------------
  eng::Handle<eng::GameObject> muzzleFlash;
  float muzzleFlashReduction = 8.0f;
  eng::Vec4 muzzleFlashColor{1, 1, 1, 0};
  eng::Handle<eng::GameObject> muzzleLightObj;
  float muzzleLightDelay = 0.1f;
  float muzzleLightReduction = 100.0f;
  eng::Handle<eng::Renderer> FPmuzzleRenderer;
  eng::Handle<eng::Renderer> TPmuzzleRenderer;
  eng::Handle<eng::Renderer> muzzleRendererComponent;
  eng::Handle<eng::Light> muzzleLightComponent;
  eng::Handle<eng::Renderer> muzzleSmokeComponent;
  eng::Handle<eng::Transform> thirdPersonSmokePos;
  bool fireActive = false;
  bool muzzActive = true;
  bool disableFiring = false;

  // --- smoke and tracers ----------------------------------------------------------------
  bool useBarrelSmoke = true;
  int barrelSmokeShots = 0;
  float smokeForward = 0.15f;
  eng::Handle<eng::ParticleSystem> barrelSmokeParticles;
  eng::Vec3 barrelSmokeOffset{0};
  int bulletsJustFired = 0;
  bool emitBarrelSmoke = false;
  float barrelSmokeTime = 0.0f;
  float barrelSmokeDuration = 0.35f;
  bool barrelSmokeActive = false;
  bool useMuzzleSmoke = true;
  eng::Handle<eng::ParticleSystem> muzzleSmokeParticles;
  eng::Vec3 muzzleSmokeOffset{0};
  eng::Vec4 muzzleSmokeColor{1, 1, 1, 1};
  float muzzleSmokeAlpha = 0.25f;
  bool useTracers = true;
  float tracerOffset = 0.0f;
  float tracerDist = 0.0f;
  float tracerSwimDist = 0.0f;
  float tracerDistTp = 0.0f;
  eng::Vec3 tracerOrigin{0};

  /// The player's capsule (the melee sweep radius).
  eng::Handle<eng::CharacterController> capsule;

  // --- shading ------------------------------------------------------------------------
  bool shadeWeapon = false;
  bool manualShadingMode = false;
  bool shaded = false;
  eng::Handle<eng::GameObject> sunLightObj;
  eng::Vec3 litPos{0};
  std::vector<eng::Handle<eng::GameObject>> ignoreMeshShading;
  std::vector<eng::Handle<eng::Renderer>> meshRenderers;
  std::vector<eng::Material*> tempWeapMaterials;
  std::vector<eng::Material*> materialList;
  float updateInterval = 0.25f;
  float lastUpdate = 0.0f;
  eng::Vec4 shadeColor{0};
  eng::Vec4 smoothedColor{1, 1, 1, 1};
  eng::Vec4 initSpec{0};
  eng::Vec4 smoothedSpec{0};

  // --- spray and kick -------------------------------------------------------------------
  float shotSpread = 0.0f;
  float shotSpreadAmt = 0.0f;
  eng::Quat kickRotation{1, 0, 0, 0};
  float kickUp = 7.0f;
  float kickSide = 2.0f;
  float kickRoll = 15.0f;
  bool kickRollState = false;
  float kickUpAmt = 0.0f;
  float kickSideAmt = 0.0f;
  float kickRollAmt = 20.0f;
  float kickBackAmtUnzoom = -0.025f;
  float kickBackAmtZoom = -0.0175f;
  bool useViewClimb = false;
  float viewClimbUp = 1.0f;
  float viewClimbSide = 1.0f;
  float viewClimbRight = 0.75f;
  bool useRecoilIncrease = false;
  int shotsBeforeRecoil = 4;
  float viewKickIncrease = 1.75f;
  float aimDirRecoilIncrease = 2.0f;
  float randZkick = 0.0f;

  // --- shells -------------------------------------------------------------------------------
  bool spawnShell = false;
  int shellRBPoolIndex = 0;
  eng::Handle<eng::GameObject> shell;
  eng::Handle<eng::GameObject> shell2;
  eng::Handle<eng::Transform> shellEjectDirection;
  eng::Handle<eng::Transform> shellEjectPosition;
  eng::Handle<eng::Transform> shellEjectPositionZoom;
  eng::Handle<eng::Transform> shellEjectPositionTP;
  eng::Vec3 shellEjectPos{0};
  eng::Vec3 shellScale{1, 1, 1};
  float shellEjectDelay = 0.0f;
  float shellForce = 0.2f;
  float shellUp = 0.75f;
  float shellSide = 1.0f;
  float shellForward = 0.1f;
  float shellRotateUp = 0.25f;
  float shellRotateSide = 0.25f;
  int shellDuration = 5;

  // --- audio ---------------------------------------------------------------------------------
  std::vector<eng::Handle<eng::AudioSource>> aSources;
  eng::Handle<eng::AudioSource> firefx;   ///< shot and melee sounds
  eng::Handle<eng::AudioSource> otherfx;  ///< reload, ready, pull and click
  eng::AudioClip fireSnd;
  eng::AudioClip meleeSnd;
  float fireVol = 0.9f;
  eng::AudioClip reloadSnd;
  eng::AudioClip reloadLastSnd;
  eng::AudioClip noammoSnd;
  eng::AudioClip readySnd;
  eng::AudioClip pullSnd;
  eng::AudioClip blockSound;

  // --- fire clock (audio-clock seconds) ---------------------------------------------------------
  double nextFireTime = 0.0;
  double schedulingTime = 0.1;
  double lastFireTime = 0.0;
  double firingPauseMinimumTime = 0.05;
  eng::Handle<eng::AudioSource> autoFireAsource1;
  eng::Handle<eng::AudioSource> autoFireAsource2;
  bool curAutofireAsource = false;
  float firePitch = 0.0f;
  double time = 0.0;
  double oldTime = 0.0;
  float oldTimeChecked = 0.0f;
  bool audioDisabled = false;

  // --- flashlight ------------------------------------------------------------------------------
  bool useLight = false;
  eng::Handle<eng::GameObject> lightBaseObj;
  bool flipLightFacing = false;
  bool lightOnState = false;
  bool useZoomSwitch = false;
  bool lightOn = false;
  eng::Handle<eng::GameObject> lightConeMesh;
  eng::Handle<eng::Light> spot;
  eng::Handle<eng::Light> point;
  float pointRange2Cam = 8.0f;
  float pointRange1Cam = 0.2f;

  // --- level links and inspect state ---------------------------------------------------------
  eng::Handle<AccessibleObjectsHandler> accessibleObjectsHandler;
  eng::Handle<eng::GameObject> previousHitEnemy;
  float tracerRecoveryTime = 0.0f;
  float ____________aimAssistSmootheness = 10.0f;
  bool hasScope = false;
  bool customSprayDirectionforGrenade = true;
  bool isHeadShot = false;
  bool isFiriring = false;
  bool isReloading = false;  ///< also blocks bullet time
  bool isgunViewAnimPlaying = false;
 private:
  void findLinks();
  float levelTime() const;
  bool wholeMagazine() const { return bulletsToReload == bulletsPerClip; }
  bool isMelee() const { return meleeSwingDelay != 0.0f; }
  bool ready() const;
  bool fireHeld() const;
  void refill();
  void forgetReloadProgress();
  void stopReload();
  void superviseReload();
  void stanceGate();
  void sprintPose();
  void fireModeSwitch();
  void pullAndRelease();
  void quickStrike();
  void triggerHandling();
  bool autoShootTest();
  /// The soldier hit box on the camera ray, when its soldier lives.
  Marlowen::HitBox* soldierUnderCrosshair(const eng::RaycastHit& hit) const;
  /// Shows or hides the floating health bar of the soldier `part` belongs to.
  static void showHealthBar(eng::GameObject* part, bool visible);
  void shotgunInstantKill();
  void triggerAnim(eng::Animator* a, std::string_view name);

  float levelStartTime_ = 0.0f;
  /// The shot being fired came from auto-shoot or the shotgun button.
  bool instantKillShot_ = false;
  /// A reload run is under way (its end step clears it).
  bool reloadRunning_ = false;
};
