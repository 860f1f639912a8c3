#pragma once
// The first-person player of the classic, sniper and team-deathmatch modes:
// its health and the single entry for every hurt (ApplyDamage), death and
// the fade that hands over from it, the zoom state machine behind the
// "Zoom" action, the crosshair and hit marker, bullet time with its easing
// of the time scale, and the pause action.
//
// It sits on the player object beside InputControl, FPSRigidBodyWalker,
// Ironsights and WorldRecenter; the camera, weapon and HUD pieces are found
// from it at start. The level hub sets the starting health of each mode and
// owns the health bar, the save-life offer, heal and revive.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Layers.h"

namespace eng {
class AudioMixer;
class AudioSource;
class GameObject;
class Image;
class Transform;
}  // namespace eng

class AccessibleObjectsHandler;
class CameraControl;
class FPSRigidBodyWalker;
class HealthText;
class InputControl;
class Ironsights;
class LevelLoadFade;
class PainFade;
class PlayerWeapons;
class SmoothMouseLook;
class WeaponBehavior;
class WeaponPivot;
class WorldRecenter;

class FPSPlayer : public eng::Behaviour {
 public:
  // --- health -------------------------------------------------------------
  float hitPoints = 100.0f;
  float maximumHitPoints = 200.0f;
  /// Damage is processed (sounds, fade, bar) but not subtracted.
  bool invulnerable = false;
  /// When false, damage arriving while health is below 1.5 sets it to 0.
  bool showHpUnderZero = true;

  // --- zoom ---------------------------------------------------------------
  bool zoomed = false;
  /// Seconds a press may last and still toggle (hold 0, toggle 999, both 0.4).
  float zoomDelay = 0.4f;
  float zoomStart = -2.0f;  ///< game time of the last zoom press
  float zoomEnd = 0.0f;     ///< and of the last release
  bool zoomStartState = false;
  bool zoomEndState = false;
  bool zoomBtnState = true;
  /// Game time zoom last ended; the crosshair returns 0.2 s later.
  float zoomStopTime = 0.0f;

  // --- block and pain -----------------------------------------------------
  bool blockState = false;  ///< a melee-block weapon blocked the last hit
  float blockAngle = 0.0f;
  eng::Vec4 PainColor{1, 1, 1, 1};
  eng::Vec4 painFadeColor{0, 0, 0, 0};
  float gotHitTimer = -1.0f;  ///< game time before which no pain sound plays
  float timeLastDamaged = 0.0f;

  // --- bullet time and pause ----------------------------------------------
  bool allowBulletTime = true;
  bool bulletTimeActive = false;
  float bulletTimeSpeed = 0.35f;  ///< time scale aimed at during bullet time
  float sloMoMoveSpeed = 2.0f;
  float initialFixedTime = 0.02f;  ///< physics step at start; scaled with time
  bool bullettimefxstate = false;
  bool pauseHidesCursor = true;
  bool paused = false;
  float pauseTime = 1.0f;
  /// While set, the input sampler drops fire and the time-scale easing stops.
  bool restarting = false;

  // --- crosshair and hit marker -----------------------------------------------
  float hitTime = -10.0f;  ///< game time of the last confirmed hit
  bool hitMarkerState = false;
  bool crosshairEnabled = true;
  bool crosshairVisibleState = true;
  eng::Vec4 reticleColor{1, 1, 1, 1};
  eng::Vec4 initialReticleColor{1, 1, 1, 1};
  eng::Vec4 hitmarkerColor{1, 1, 1, 1};
  eng::Vec4 pickupReticleColor{1, 1, 1, 1};
  eng::LayerMask rayMask = eng::kDefaultRaycastLayers;
  bool raycastCrosshair = false;
  eng::Vec3 camCrosshairPos{0.5f, 0.5f, 0};
  /// Sprite names of the crosshair and the hit marker.
  std::string aimingReticle;
  std::string hitmarkerReticle;
  eng::Handle<eng::Image> crosshairUiImage;
  eng::Handle<eng::Image> hitmarkerUiImage;

  // --- damage indicator -----------------------------------------------------
  bool waitforIndicator = false;
  /// Hidden pointer turned toward the attacker; its copy on the HUD.
  eng::Handle<eng::Transform> indicator_3D;
  eng::Handle<eng::Transform> indicator_2D;

  // --- sounds and effects -----------------------------------------------------
  eng::AudioClip painLittle, painBig, painDrown, die, dieDrown;
  eng::AudioClip enterBulletTimeFx, exitBulletTimeFx, hitMarker;
  eng::Handle<eng::GameObject> blockParticles;
  float blockParticlesPos = 0.0f;
  eng::Handle<eng::AudioSource> otherfx;
  eng::Handle<eng::AudioSource> hitmarkfx;
  /// The sounds mixer every audio source on the player plays through; the
  /// game's "Sounds" mixer when the scene leaves it empty.
  std::shared_ptr<eng::AudioMixer> soundsMixer;

  // --- HUD objects (scene data) -----------------------------------------------
  eng::Handle<eng::GameObject> painFadeObj;
  eng::Handle<eng::GameObject> levelLoadFadeObj;
  eng::Handle<eng::GameObject> healthUiObj;
  eng::Handle<eng::GameObject> canvasObj;
  eng::Handle<eng::GameObject> ammoUiObj;
  eng::Handle<eng::GameObject> ammoUiObjShadow;
  bool showHealth = true;
  /// Remove the template's wrapper parent at start.
  bool removePrefabRoot = true;
  bool canBackstab = false;

  // --- links (found at start; the weapon is kept current by the inventory) ---
  eng::Handle<Ironsights> IronsightsComponent;
  eng::Handle<InputControl> InputComponent;
  eng::Handle<FPSRigidBodyWalker> FPSWalkerComponent;
  eng::Handle<WorldRecenter> WorldRecenterComponent;
  eng::Handle<SmoothMouseLook> MouseLookComponent;
  eng::Handle<CameraControl> CameraControlComponent;
  eng::Handle<eng::GameObject> weaponObj;
  eng::Handle<PlayerWeapons> PlayerWeaponsComponent;
  eng::Handle<WeaponBehavior> WeaponBehaviorComponent;
  eng::Handle<WeaponPivot> WeaponPivotComponent;
  eng::Handle<PainFade> painFadeComponent;
  eng::Handle<LevelLoadFade> levelLoadFadeRef;
  eng::Handle<HealthText> HealthTextComponent;
  eng::Handle<AccessibleObjectsHandler> accessibleObjectsHandler;
  eng::Handle<eng::Transform> mainCamTransform;
  eng::Handle<eng::GameObject> npcManager;

  // --- operations ---------------------------------------------------------
  /// The only way health goes down. `attacker` may be null (falls, hazards,
  /// drowning, a forced failure).
  void ApplyDamage(float damage, eng::Transform* attacker, bool isMeleeAttack);
  /// Message-style entry: {damage (float), attacker (Transform*), melee (bool)}.
  void ApplyDamageEmerald(const eng::Arg& damageArray);
  void Die();
  void SendMessageDie();
  /// Bullet time for up to `duration` seconds of game time, while firing lasts.
  void ActivateBulletTime(float duration);
  /// A confirmed hit: the hit marker shows.
  void UpdateHitTime();

  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;

 private:
  AccessibleObjectsHandler* hub() const;
  WeaponBehavior* weapon() const;
  void callHub(const char* method, const eng::Arg& arg = {}) const;
  void stepPause();
  void stepBulletTime();
  void stepZoom();
  void stepHitMarker();
  void stepCrosshairVisibility();
  void placeCrosshair();
  void tryBlock(float& damage, eng::Transform& attacker, bool isMeleeAttack);
  void painFeedback();
  void cameraKick();
  void creditTeamDeathmatchKill();
  eng::Routine UpdateIndicator();
  eng::Routine BulletTimeFor(float duration);

  /// The hurt that brought health down last came from someone (not a fall,
  /// a hazard, drowning or a forced failure).
  bool lastHurtHadAttacker_ = false;
};
