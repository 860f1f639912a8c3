#pragma once
// The first-person player's body: walking, sprinting with stamina, crouching,
// going prone, jumping, landing with fall damage, leaning, climbing and
// swimming with breath and drowning.
//
// The body is the engine's character controller on the player object. The
// walker keeps the body's velocity itself: each physics step it applies the
// velocity change the input asks for, adds gravity (twice the world's, so
// jumps are short and falls quick), and moves the controller by the result,
// which slides along walls and climbs steps and slopes. Button edges
// (jump, crouch, prone) are read each frame and acted on in the next step.
//
// The player object's position is the capsule's centre; when the capsule
// changes height the feet stay where they are.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Layers.h"

namespace eng {
class Animator;
class AudioSource;
class CharacterController;
class Collider;
class SphereCollider;
class Transform;
}  // namespace eng

class FPSPlayer;
class Footsteps;
class InputControl;
class Ironsights;
class PlayerWeapons;
class SmoothMouseLook;
class WeaponPivot;

class FPSRigidBodyWalker : public eng::Behaviour {
 public:
  // --- speeds (m/s) -------------------------------------------------------
  float walkSpeed = 4.0f;
  float sprintSpeed = 9.0f;
  float swimSpeed = 4.0f;
  /// Jump strength; scaled by the standing capsule height when the walker starts.
  float jumpSpeed = 4.0f;
  float climbSpeed = 4.0f;
  /// Walking speed factor (bullet time raises it).
  float moveSpeedMult = 1.0f;

  // --- speed factors ------------------------------------------------------
  float backwardSpeedPercentage = 0.6f;
  float crouchSpeedPercentage = 0.55f;
  float proneSpeedPercentage = 0.45f;
  float strafeSpeedPercentage = 0.8f;
  float zoomSpeedPercentage = 0.6f;
  float diagonalStrafeAmt = 0.7071f;
  float InputLerpSpeed = 12.0f;

  // --- sprint -------------------------------------------------------------
  bool allowSprinting = true;
  bool limitedSprint = true;
  /// Seconds of continuous sprint a full stamina gives.
  float staminaForSprint = 5.0f;
  bool sprintRegenWait = true;
  /// Seconds after an exhausted sprint stops until stamina is full again.
  float sprintRegenTime = 3.0f;
  bool catchBreathSound = true;
  bool forwardSprintOnly = true;
  bool sprintReload = false;
  bool jumpCancelsSprint = false;

  // --- stances ------------------------------------------------------------
  bool allowProne = true;
  bool allowJumping = true;
  bool allowCrouch = true;
  bool allowLeaning = true;
  float crouchDelay = 0.57f;
  float proneDelay = 0.8f;
  /// Camera heights above the capsule's centre, per stance.
  float standingCamHeight = 0.89f;
  float crouchingCamHeight = 0.45f;
  float proneCamHeight = -0.2f;
  float standingCapsuleheight = 2.0f;
  float crouchingCapsuleHeight = 1.25f;
  float eyeHeight = -0.4f;
  /// The camera height the stance asks for; the camera rig follows it with
  /// a smoothing time of camDampSpeed.
  float midPos = 0.9f;
  float camDampSpeed = 0.2f;

  // --- leaning ------------------------------------------------------------
  float leanDistance = 0.75f;
  float standLeanAmt = 1.0f;
  float crouchLeanAmt = 1.0f;
  float leanFactorAmt = 1.0f;

  // --- water --------------------------------------------------------------
  float holdBreathDuration = 15.0f;
  float drownDamage = 7.0f;
  bool canWaterJump = true;

  // --- ground -------------------------------------------------------------
  float slopeLimit = 40.0f;     ///< degrees
  float maxStepHeight = 0.8f;   ///< metres the body steps up without a jump
  float stepHeight = 0.17f;
  float stepDelay = 0.1f;
  float verticalSpeedLimit = 9.0f;
  int maxVelocityChange = 5;    ///< m/s per step and horizontal axis
  float capsuleCastDist = 0.4f;

  // --- falls --------------------------------------------------------------
  float fallDamageThreshold = 5.5f;  ///< metres
  float fallDamageMultiplier = 2.0f;
  float antiBunnyHopFactor = 0.35f;  ///< seconds after landing before the next jump

  // --- weapon -------------------------------------------------------------
  bool lowerGunForClimb = true;
  bool lowerGunForSwim = true;
  bool lowerGunForHold = true;
  bool jumpingAnims = true;

  // --- sounds (played at the camera) --------------------------------------
  eng::AudioClip jumpfx;
  eng::AudioClip landfx;
  eng::AudioClip catchBreath;
  eng::AudioClip gasp;

  // --- derived when the walker starts -------------------------------------
  float playerHeightMod = 0.0f;
  float capsuleCheckRadius = 0.45f;
  float capsuleCastHeight = 0.9f;
  float rayCastHeight = 2.6f;

  // --- state read by the view, weapon and world pieces ------------------------
  bool grounded = false;
  bool inWater = false;
  bool holdingBreath = false;  ///< the eyes are under water
  bool belowWater = false;     ///< the body's top is at most 0.9 above the surface
  bool swimming = false;
  bool drowning = false;
  bool climbing = false;
  bool noClimbingSfx = false;
  bool jumping = false;
  bool jumpBtn = false;        ///< a jump press waits for the next step
  bool falling = false;
  bool canRun = false;         ///< the sprint speed is in effect
  bool sprintActive = false;
  bool cancelSprint = false;
  bool crouched = false;
  bool crouchState = false;    ///< the "Crouch" press was taken
  bool prone = false;
  bool proneMove = false;
  bool proneRisen = true;      ///< not still rising from prone
  bool moving = false;
  bool hideWeapon = false;     ///< the weapon is lowered
  bool holdingObject = false;
  bool zoomSpeed = false;      ///< set by the iron sights while zoomed
  float inputX = 0.0f;         ///< side input after the movement rules
  float inputY = 0.0f;         ///< forward input after the movement rules
  float inputXSmoothed = 0.0f;
  float inputYSmoothed = 0.0f;
  float landStartTime = 0.0f;
  float swimStartTime = 0.0f;
  float diveStartTime = 0.0f;
  float drownStartTime = 0.0f;
  float staminaForSprintAmt = 5.0f;
  bool staminaDepleted = false;
  float speed = 0.0f;
  eng::Vec3 velocity{0};  ///< of the body, m/s; world pieces may add to it
  eng::Vec3 eyePos{0};
  float fallingDistance = 0.0f;
  float airTime = 0.0f;   ///< seconds since the body left the ground
  float leanAmt = 0.0f;   ///< current lean, metres to the right
  float verticalSpeedAmt = 0.0f;
  float swimmingVerticalSpeed = 0.0f;
  /// A velocity change a world piece asks for (an edge's pull), applied on
  /// top of the next step's own and then cleared.
  eng::Vec3 externalVelocityChange{0};
  /// A world piece holds the forward input at 1 for the next step.
  bool forceForwardInput = false;
  /// Tag of the surface under the body ("Stone", "Wood", ...); empty in the air.
  std::string groundTag;
  /// The collider under the body after the last step; null in the air.
  eng::Collider* groundCollider() const { return ground_.get(); }

  // --- links (found at start) -----------------------------------------------
  eng::Handle<eng::CharacterController> capsule;
  eng::Handle<InputControl> InputComponent;
  eng::Handle<FPSPlayer> FPSPlayerComponent;
  eng::Handle<Footsteps> FootstepsComponent;
  eng::Handle<SmoothMouseLook> MouseLookComponent;
  eng::Handle<Ironsights> IronsightsComponent;
  eng::Handle<PlayerWeapons> PlayerWeaponsComponent;
  eng::Handle<WeaponPivot> WeaponPivotComponent;
  eng::Handle<eng::Transform> mainCamTransform;
  eng::Handle<eng::Animator> CameraAnimatorComponent;
  /// 2D source on the main camera for the jump, landing and breath sounds.
  eng::Handle<eng::AudioSource> cameraAudio;
  /// The collider that leans out with the player (scene data).
  eng::Handle<eng::SphereCollider> leanCol;

  /// Damage of a fall of that many metres (none below the threshold, or
  /// with a multiplier of 0 or less).
  float CalculateFallingDamage(float fallDistance) const;
  /// Whether a capsule of that height fits where the player stands.
  bool capsuleFits(float height) const;
  /// The layers the body's casts and stand-up checks see (its own layers
  /// are taken out at start).
  eng::LayerMask clipMask = eng::kDefaultRaycastLayers;

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  struct Frame {
    eng::Vec3 forward;
    eng::Vec3 right;
  };
  Frame moveFrame() const;
  float lookPitch() const;
  bool alive() const;
  bool restarting() const;
  float levelTime() const;
  eng::Vec3 feet() const;
  float capsuleHeight() const;
  void setCapsuleHeight(float h);
  void playAtCamera(const eng::AudioClip& clip, float volume = 1.0f);
  void cameraTrigger(const char* name);

  void readPresses();
  void lowerWeapon();
  void stepInput(float dt);
  void stepSprint(float dt);
  void stepSpeed(float dt);
  eng::Vec3 stepVerticalControl(float dt);
  void stepJump();
  void stepMove(float dt, eng::Vec3 control, bool hasVertical);
  void stepLanding();
  void stepStance(float dt);
  void stepLean(float dt);
  void stepWater();
  void standUp();

  float startTime_ = 0.0f;
  bool crouchPressed_ = false;
  bool pronePressed_ = false;
  bool reloadPressed_ = false;
  bool reloadHoldsSprint_ = false;
  bool crouchHeldBefore_ = false;
  bool proneHeldBefore_ = false;
  float stanceChangeTime_ = -10.0f;
  float sprintStopTime_ = 0.0f;
  bool sprintStopRecorded_ = true;
  float jumpStartTime_ = -10.0f;
  float leftGroundTime_ = -10.0f;
  float fallStartLevel_ = 0.0f;
  float supportedY_ = -1e9f;  // the body's height when it last stood over ground
  bool airborne_ = false;
  bool landState_ = false;
  bool atObstacle_ = false;
  bool steepGround_ = false;
  eng::Handle<eng::Collider> ground_;
  float zoomFactor_ = 1.0f;
  float crouchFactor_ = 1.0f;
  float proneFactor_ = 1.0f;
  float backFactor_ = 1.0f;
  float sideFactor_ = 1.0f;
  float leanTarget_ = 0.0f;
  float leanVelocity_ = 0.0f;
  bool wasHoldingBreath_ = false;
  float nextDrownDamage_ = 0.0f;
  bool weaponLowered_ = false;
  bool lookDisabled_ = false;
};
