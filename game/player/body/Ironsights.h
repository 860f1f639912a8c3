#pragma once
// The iron sights, on the player: the camera's field of view, the look
// sensitivity for the zoom state, the weapon model's pose (position,
// kick-back, bob, idle sway, landing and switch dips), the stance animations
// of the camera-and-weapon animator and the zoom sounds.
//
// Each frame, in order: the smoothed pose follows last frame's target, the
// field of view eases, the kick-back target is set, the stance picks its
// animation and field of view, the pose offsets and the zoom or unzoomed
// pose give the next target, and the weapon model is placed.

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class AudioSource;
class Camera;
class GameObject;
class Transform;
}  // namespace eng

class CamAndWeapAnims;
class CameraControl;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class PlayerWeapons;
class SmoothMouseLook;
class WeaponBehavior;
class WeaponPivot;

class Ironsights : public eng::Behaviour {
 public:
  // --- field of view (degrees) ---------------------------------------------
  float defaultFov = 55.0f;
  float sprintFov = 85.0f;
  /// The weapon camera's field of view is the main camera's minus this.
  float weaponCamFovDiff = 20.0f;
  float nextFov = 55.0f;  ///< target
  float newFov = 75.0f;   ///< current
  /// Smoothing time of the field of view; set each frame by the pose.
  float FovSmoothSpeed = 0.15f;

  // --- zoom -------------------------------------------------------------------
  /// How the "Zoom" action zooms: 0 while held, 1 toggled by each press,
  /// 2 both (a tap toggles, a long press zooms while held).
  int zoomMode = 2;
  float zoomSensitivity = 0.5f;
  /// Dead-zone aiming zoom: the zoomed view keeps the unzoomed weapon pose.
  bool dzAiming = false;
  eng::AudioClip sightsUpSnd;
  eng::AudioClip sightsDownSnd;
  /// The last zoom sound was the sights-down sound.
  bool zoomSfxState = true;
  /// A reload is running (set by the weapon).
  bool reloading = false;

  // --- weapon pose (local metres) ----------------------------------------------
  eng::Vec3 nextPos{0};  ///< target local position of the weapon model
  eng::Vec3 newPos{0};   ///< smoothed
  float zPosRecNext = 0.0f;  ///< kick-back target
  float zPosRec = 0.0f;      ///< and its smoothed value
  float yDampSpeed = 0.18f;
  float yDampSpeedAmt = 0.18f;
  float zDampSpeed = 0.1f;
  float horizontalGunPosAmt = 0.0f;
  float sprintXPositionAmt = 0.0f;
  float bobMove = 0.0f;
  float sideMove = 0.0f;
  /// Drop during a weapon switch (written by the inventory).
  float switchMove = 0.0f;
  /// Written by the weapon while climbing.
  float climbMove = 0.0f;
  float jumpmove = 0.0f;
  /// Landing dip (written by the camera rig).
  float jumpAmt = 0.0f;
  float idleX = 0.0f;
  float idleY = 0.0f;
  /// Look sway (written by the weapon sway).
  float side = 0.0f;
  float raise = 0.0f;
  float strafeSideAmt = 0.0f;
  /// Added in the sprint pose.
  float gunup = 0.015f;
  /// The point about which the weapon pitches.
  eng::Handle<eng::Transform> pivot;
  float pivotAmt = 0.0f;
  float rotateAmtNeutral = 0.0f;

  // --- bob settings per stance ---------------------------------------------------
  eng::Vec2 walkPositionBob{1, 1};
  eng::Vec3 walkAngleBob{1, 1, 1};
  float walkBobSpeed = 1.0f;
  eng::Vec2 sprintPositionBob{1, 1};
  eng::Vec3 sprintAngleBob{1, 1, 1};
  float sprintBobSpeed = 1.0f;
  eng::Vec2 crouchPositionBob{1, 1};
  eng::Vec3 crouchAngleBob{1, 1, 1};
  float crouchBobSpeed = 1.0f;
  eng::Vec2 pronePositionBob{1, 1};
  eng::Vec3 proneAngleBob{1, 1, 1};
  float proneBobSpeed = 1.0f;
  eng::Vec2 zoomPositionBob{1, 1};
  eng::Vec3 zoomAngleBob{1, 1, 1};
  float zoomBobSpeed = 1.0f;
  float zoomBobSpeedCrouch = 1.0f;
  float swimBobSpeedFactor = 0.6f;

  // --- bob state -----------------------------------------------------------------
  float moveInputSpeed = 0.0f;
  float moveInputAmt = 0.0f;
  float swimBobSpeedAmt = 1.0f;
  /// Current amounts that scale the animated offsets of CamAndWeapAnims.
  eng::Vec2 camPositionBobAmt{0, 0};
  eng::Vec3 camAngleBobAmt{0};
  eng::Vec3 weapPositionBobAmt{0};
  eng::Vec3 weapAngleBobAmt{0};

  // --- links -----------------------------------------------------------------------
  /// The camera-and-weapon animator (booleans "Idle", "Walking", "Sprinting").
  eng::Handle<eng::Animator> CamAndWeapAnimator;
  eng::Handle<CamAndWeapAnims> CamAndWeapAnimsComponent;
  /// Its own 2D source for the zoom sounds.
  eng::Handle<eng::AudioSource> aSource;
  /// The current weapon (kept by the inventory): its transform, its object
  /// and its record.
  eng::Handle<eng::Transform> gun;
  eng::Handle<eng::GameObject> gunObj;
  eng::Handle<WeaponBehavior> WeaponBehaviorComponent;
  eng::Handle<eng::Camera> mainCamera;
  eng::Handle<eng::Camera> weaponCamera;

  Ironsights();

  void start() override;
  void update() override;

  void PlayIdleAnim();
  void PlayWalkingAnim();
  void PlaySprintingAnim();

 private:
  void findLinks();
  void setStanceAnim(bool idle, bool walking, bool sprinting);
  bool cameraAtStandingHeight(const FPSRigidBodyWalker& walker) const;
  bool cameraLow(const FPSRigidBodyWalker& walker) const;
  void playZoomSound(const eng::AudioClip& clip);
  void stepBob(float dt, bool zoomPose, bool sprintBob, const FPSRigidBodyWalker& walker);

  eng::Handle<FPSPlayer> player_;
  eng::Handle<FPSRigidBodyWalker> walker_;
  eng::Handle<InputControl> input_;
  eng::Handle<SmoothMouseLook> look_;
  eng::Handle<PlayerWeapons> weapons_;
  eng::Handle<WeaponPivot> weaponPivot_;
  eng::Handle<CameraControl> cameraControl_;
  float startTime_ = 0.0f;
  eng::Vec3 posVelocity_{0};
  float recVelocity_ = 0.0f;
  float fovVelocity_ = 0.0f;
  float pivotVelocity_ = 0.0f;
};
