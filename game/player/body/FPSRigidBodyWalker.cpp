/*
 * Moves the first-person player: walking, sprinting, jumping, stance, leaning, climbing and
 * swimming, with the landing sounds and the fall and drowning damage that follow. Each frame
 * update() latches key presses, lowers the weapon where needed and switches the look off for a
 * dead or restarting player. Each physics step fixedUpdate() then runs the steps in a fixed order:
 * input, sprint, speed, stance, vertical control and jump fill the shared state, stepMove() turns
 * it into one body move, and landing, lean and water read the result. Input and sprint depend on
 * each other across steps, since stepInput() shapes the stick by the sprintActive left by the step
 * before. Damage goes out through FPSPlayer::ApplyDamage with no attacker.
 */
#include "game/player/body/FPSRigidBodyWalker.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/AdsAdopter.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/player/body/CameraControl.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/Footsteps.h"
#include "game/player/body/InputControl.h"
#include "game/player/body/Ironsights.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/body/SmoothMouseLook.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "game/player/weapons/WeaponPivot.h"

using eng::Vec3;
namespace math = eng::math;

namespace {

// The smoothing speed of the forward input at an obstacle: the player stops
// at once.
constexpr float kObstacleLerpSpeed = 128.0f;
// Look pitch above which a prone player's input is ignored (degrees).
constexpr float kProneLookUpLimit = 25.0f;
// Seconds of control left after leaving the ground.
constexpr float kAirControlTime = 0.45f;
// A fall longer than this plays the landing sound and animation (metres).
constexpr float kLandingSoundFall = 2.0f;
// Seconds at the start of a level before stance and lean act.
constexpr float kStanceSettleTime = 0.5f;

// Tells the player's own colliders from the world's. Callers that cast test only the one hit they
// get back, so a cast that meets an own collider counts as free.
bool isOwn(const eng::Collider& c, const eng::Transform& player) {
  return c.transform().isChildOf(player) || &c.transform() == &player;
}

}  // namespace

// The whole fall is charged, not just the part beyond the threshold. With a threshold of 6 and a
// multiplier of 2, a fall of 6 m costs nothing and one of 7 m costs 14. A multiplier of zero or
// less turns fall damage off.
float FPSRigidBodyWalker::CalculateFallingDamage(float fallDistance) const {
  if (fallDamageMultiplier <= 0.0f || fallDistance <= fallDamageThreshold) return 0.0f;
  return fallDamageMultiplier * fallDistance;
}

void FPSRigidBodyWalker::awake() { capsule = getComponent<eng::CharacterController>(); }

// Finds the linked components and derives the cast sizes from the standing body. It must run once
// only, because jumpSpeed is rescaled in place and a second run would scale it again.
void FPSRigidBodyWalker::start() {
  startTime_ = eng::Time::time();
  InputComponent = getComponent<InputControl>();
  FPSPlayerComponent = getComponent<FPSPlayer>();
  FootstepsComponent = getComponent<Footsteps>();
  IronsightsComponent = getComponent<Ironsights>();
  if (eng::GameObject* cam = gameObject().world().findWithTag("MainCamera")) {
    mainCamTransform = &cam->transform();
    CameraAnimatorComponent = cam->getComponent<eng::Animator>();
    cameraAudio = cam->getComponent<eng::AudioSource>();
    MouseLookComponent = cam->getComponentInParent<SmoothMouseLook>();
    WeaponPivotComponent = cam->getComponentInChildren<WeaponPivot>(true);
    if (CameraControl* control = cam->getComponent<CameraControl>(); control && control->weaponObj)
      PlayerWeaponsComponent = control->weaponObj->getComponent<PlayerWeapons>();
  }

  if (eng::CharacterController* body = capsule.get()) {
    body->setHeight(standingCapsuleheight);
    body->slopeLimit = slopeLimit;
    body->stepOffset = maxStepHeight;
    playerHeightMod = standingCapsuleheight - 2.24f;
    // The test capsule is a little thinner than the body (0.36 for a radius of 0.4), so a wall the
    // player merely brushes does not count as blocking.
    capsuleCheckRadius = 0.9f * body->radius();
    capsuleCastHeight = 0.45f * body->height();
    rayCastHeight = 1.3f * body->height();
    // Scales the jump with the body: the divisor comes to 2.24 / height. At 2.24 m nothing
    // changes; at 2.8 m playerHeightMod is 0.56, the divisor 0.8, and jumpSpeed grows by a
    // quarter.
    jumpSpeed /= 1.0f - playerHeightMod / body->height();
  } else {
    eng::Log::warning(fmt::format("FPSRigidBodyWalker on '{}' has no character controller; it will not move",
                                  gameObject().name));
  }
  // The body's casts start inside its own capsule: its layers are left out
  // (unless the player stands on the default layer with the world).
  for (int own : {gameObject().layer(), leanCol ? leanCol->gameObject().layer() : 0})
    if (own != eng::Layers::kDefault) clipMask = clipMask.without(own);
  staminaForSprintAmt = staminaForSprint;
  moveSpeedMult = 1.0f;
  midPos = standingCamHeight;
  fallStartLevel_ = transform().position().y;
  landStartTime = -10.0f;
}

// --- small helpers -----------------------------------------------------------

FPSRigidBodyWalker::Frame FPSRigidBodyWalker::moveFrame() const {
  // Movement follows where the camera looks, level: the yaw of the main
  // camera (the player object's own when there is none).
  const eng::Transform& t = mainCamTransform ? *mainCamTransform : transform();
  // Only the yaw is kept. With the pitch left in, looking up or down would tilt the forward vector
  // and shorten the step along the ground.
  const float yaw = math::eulerAngles(t.rotation()).y;
  const eng::Quat q = math::euler(0.0f, yaw, 0.0f);
  return {q * eng::kForward, q * eng::kRight};
}

float FPSRigidBodyWalker::lookPitch() const { return MouseLookComponent ? MouseLookComponent->inputY : 0.0f; }

// A body without an FPSPlayer counts as alive, so it can still be moved. Health must be above 1,
// not just above 0.
bool FPSRigidBodyWalker::alive() const { return !FPSPlayerComponent || FPSPlayerComponent->hitPoints > 1.0f; }

bool FPSRigidBodyWalker::restarting() const { return FPSPlayerComponent && FPSPlayerComponent->restarting; }

float FPSRigidBodyWalker::levelTime() const { return eng::Time::time() - startTime_; }

float FPSRigidBodyWalker::capsuleHeight() const { return capsule ? capsule->height() : standingCapsuleheight; }

// Takes the transform to be the centre of the capsule, so the result depends on the current
// height; read it before changing that height.
Vec3 FPSRigidBodyWalker::feet() const { return transform().position() - eng::kUp * (capsuleHeight() * 0.5f); }

// Tests whether a capsule of the given height, standing on the present feet, would touch anything
// but the player. Stance changes that raise the body ask this first, so that it does not grow into
// a ceiling.
bool FPSRigidBodyWalker::capsuleFits(float height) const {
  const float r = capsuleCheckRadius;
  const Vec3 base = feet();
  // The lower sphere clears the ground the player stands on.
  const Vec3 lower = base + eng::kUp * (r + 0.05f);
  // The upper sphere never sinks below the lower one. With r = 0.36 the lower centre is at 0.41; a
  // height of 0.7 would put the upper at 0.34, so it is lifted to 0.41 and the capsule becomes a
  // sphere.
  const Vec3 upper = base + eng::kUp * std::max(height - r, r + 0.05f);
  for (eng::Collider* c :
       eng::Physics::overlapCapsule(lower, upper, r, clipMask, eng::QueryTriggerInteraction::Ignore)) {
    if (!isOwn(*c, transform())) return false;
  }
  return true;
}

// Resizes about the feet instead of the centre. A 2 m body centred at y = 1 that shrinks to 1.2 m
// is moved to y = 0.6; without the move it would hang 0.4 m above the floor.
void FPSRigidBodyWalker::setCapsuleHeight(float h) {
  eng::CharacterController* body = capsule.get();
  if (!body || std::abs(body->height() - h) < 1e-4f) return;
  // Taken before setHeight(), because feet() uses the current height.
  const Vec3 base = feet();
  body->setHeight(h);
  transform().setPosition(base + eng::kUp * (h * 0.5f));
}

// Plays a one-shot on the camera's source as flat, unpositioned sound. The blend and distance set
// here stay on that source afterwards. An empty clip or a missing source is skipped.
void FPSRigidBodyWalker::playAtCamera(const eng::AudioClip& clip, float volume) {
  if (!clip) return;
  if (eng::AudioSource* source = cameraAudio.get()) {
    source->spatialBlend = 0.0f;
    source->maxDistance = 500.0f;
    source->playOneShot(clip, volume);
  }
}

// Does nothing when the animator lacks the parameter, so a camera without these animations still
// works.
void FPSRigidBodyWalker::cameraTrigger(const char* name) {
  eng::Animator* anim = CameraAnimatorComponent.get();
  if (!anim || !anim->hasParameter(name)) return;
  anim->speed = 1.0f;
  anim->setTrigger(name);
}

// --- per frame -----------------------------------------------------------------

void FPSRigidBodyWalker::update() {
  if (AdsAdopter::adDisplaying) return;
  readPresses();
  lowerWeapon();
  // Dead or restarting, the look stops with the body.
  if (SmoothMouseLook* look = MouseLookComponent.get()) {
    const bool stop = !alive() || restarting();
    if (stop && look->enabled()) {
      look->setEnabled(false);
      // Remembers that the look was switched off here, so that it is switched on again only in
      // that case and not when something else had disabled it.
      lookDisabled_ = true;
    } else if (!stop && lookDisabled_) {
      look->setEnabled(true);
      lookDisabled_ = false;
    }
  }
}

// Presses are latched, not copied: a frame may pass without a physics step, and a plain copy would
// lose a press made in it. The physics steps clear the latches once they have used them.
void FPSRigidBodyWalker::readPresses() {
  const InputControl* in = InputComponent.get();
  if (!in) return;
  if (in->jumpPress) jumpBtn = true;
  if (in->reloadPress) reloadPressed_ = true;
  // Crouch and prone arrive as held keys, so a press is the change from up to down since the last
  // frame.
  if (in->crouchHold && !crouchHeldBefore_) crouchPressed_ = true;
  if (in->proneHold && !proneHeldBefore_) pronePressed_ = true;
  crouchHeldBefore_ = in->crouchHold;
  proneHeldBefore_ = in->proneHold;
  // Releasing the key re-arms crouching; stepStance() sets crouchState when it takes a press.
  if (!in->crouchHold) crouchState = false;
}

void FPSRigidBodyWalker::lowerWeapon() {
  const bool lower = (holdingBreath && lowerGunForSwim) || (climbing && lowerGunForClimb) ||
                     (holdingObject && lowerGunForHold);
  if (lower) {
    // Runs once as the weapon goes down: a grenade throw or weapon pull in progress is dropped, so
    // it does not carry on while the hands are busy.
    if (!weaponLowered_) {
      if (PlayerWeapons* inv = PlayerWeaponsComponent.get()) {
        inv->pullGrenadeState = false;
        inv->grenadeThrownState = false;
        inv->offhandThrowActive = false;
      }
      if (FPSPlayerComponent && FPSPlayerComponent->WeaponBehaviorComponent)
        FPSPlayerComponent->WeaponBehaviorComponent->call("CancelWeaponPull", true);
    }
    hideWeapon = true;
    weaponLowered_ = true;
  } else if (weaponLowered_) {
    // Cleared only if it was set here, and just once, so that a hideWeapon set elsewhere is not
    // overwritten every frame.
    hideWeapon = false;
    weaponLowered_ = false;
  }
}

// --- physics step ------------------------------------------------------------

void FPSRigidBodyWalker::fixedUpdate() {
  // While an ad shows or time stands still, nothing moves and no timer in the steps below advances
  // by dt.
  if (AdsAdopter::adDisplaying || eng::Time::timeScale() <= 0.0f || !capsule || !capsule->inWorld()) return;
  const float dt = eng::Time::deltaTime();
  // stepMove() divides by dt to measure the real velocity, so a zero step must not get through.
  if (dt <= 0.0f) return;

  stepInput(dt);
  stepSprint(dt);
  stepSpeed(dt);
  stepStance(dt);
  const Vec3 vertical = stepVerticalControl(dt);
  if (jumpBtn) stepJump();
  // Cleared whether or not the jump was allowed: a press in mid-air is dropped, not saved for the
  // landing.
  jumpBtn = false;
  // Decided after the jump: the step that jumps out of water keeps its lift.
  const bool hasVertical = (climbing || swimming) && !jumping;
  stepMove(dt, vertical, hasVertical);
  stepLanding();
  stepLean(dt);
  stepWater();
  crouchPressed_ = pronePressed_ = false;
}

// Turns the stick into inputX and inputY, the wanted movement, and into the smoothed pair that
// stepMove() uses. A dead or restarting player has a stick of zero.
void FPSRigidBodyWalker::stepInput(float dt) {
  const InputControl* in = InputComponent.get();
  const float moveX = in && alive() && !restarting() ? in->moveX : 0.0f;
  const float moveY = in && alive() && !restarting() ? in->moveY : 0.0f;
  const float dz = in ? in->deadzone : 0.05f;
  const bool proneLookingUp = prone && lookPitch() > kProneLookUpLimit;

  // What lies ahead in the way the stick points: a solid obstacle stops the
  // forward input at once (backing away still works).
  atObstacle_ = false;
  bool plainRule = false;
  const Frame f = moveFrame();
  const Vec3 wish = f.right * moveX + f.forward * moveY;
  if (math::magnitude(wish) > 1e-4f && !climbing) {
    const float r = 0.45f * capsuleCheckRadius;
    const Vec3 base = feet();
    const float h = capsuleHeight();
    const float top = h - r;
    // The swept capsule's underside lies at maxStepHeight, so a step the body can climb is not
    // taken for an obstacle. On a low body it is capped at the top sphere.
    const float bottom = std::min(maxStepHeight + r, top);
    eng::RaycastHit hit;
    if (eng::Physics::capsuleCast(base + eng::kUp * bottom, base + eng::kUp * top, r, math::normalized(wish), hit,
                                  capsuleCastDist, clipMask, eng::QueryTriggerInteraction::Ignore) &&
        !isOwn(*hit.collider, transform())) {
      const bool solid = !hit.collider->isTrigger();
      const bool recentlyGrounded = eng::Time::time() - leftGroundTime_ < 0.5f;
      // On the ground only something without a rigid body stops the input, so a loose crate does
      // not. Within half a second of leaving the ground whatever was hit does. Otherwise plainRule
      // sets the sprint's forced input aside and the stick passes as it is.
      if (solid && ((!hit.rigidbody && grounded) || recentlyGrounded)) {
        atObstacle_ = true;
      } else {
        plainRule = true;
      }
    }
  }

  float targetY;
  float targetX;
  if (atObstacle_) {
    // Forward is dropped and sideways is kept, so the player can slide along the obstacle.
    targetY = moveY < -dz && !proneLookingUp ? moveY : 0.0f;
    targetX = moveX;
  } else if (sprintActive && !plainRule) {
    if (forwardSprintOnly) {
      // Full forward however lightly the stick is pushed. As inputY then no longer shows the real
      // stick, stepSprint() checks moveY itself to notice when it is let go.
      targetY = 1.0f;
    } else {
      targetY = std::abs(moveY) > dz ? math::lerp(inputY, math::sign(moveY), math::clamp01(dt * InputLerpSpeed)) : 0.0f;
    }
    targetX = std::abs(moveX) > 0.4f ? math::sign(moveX) : 0.0f;
  } else {
    targetY = std::abs(moveY) > dz ? moveY : 0.0f;
    targetX = moveX;
  }
  if (proneLookingUp) {
    targetY = targetX = 0.0f;
    // The smoothed values are cleared too; otherwise the body would glide on while they faded out.
    inputYSmoothed = inputXSmoothed = 0.0f;
  }
  // Still needed although the stick is already zero: a running sprint sets the forward input to 1
  // without it.
  if (restarting()) targetX = targetY = 0.0f;
  if (forceForwardInput && alive() && !restarting()) targetY = 1.0f;
  // A request holds for one step only and is dropped even when it could not be followed; the
  // caller must set it again to keep the player walking.
  forceForwardInput = false;
  inputY = targetY;
  inputX = targetX;

  const float lerpSpeed = swimming ? 3.0f : InputLerpSpeed;
  // Each step closes a share of the gap, dt times the speed, capped at 1. At an obstacle a step of
  // 0.02 s gives 0.02 * 128 = 2.56, capped to 1, so the forward input reaches its target in that
  // one step.
  inputXSmoothed = math::lerp(inputXSmoothed, inputX, math::clamp01(dt * lerpSpeed));
  inputYSmoothed =
      math::lerp(inputYSmoothed, inputY, math::clamp01(dt * (atObstacle_ ? kObstacleLerpSpeed : lerpSpeed)));
  moving = inputX != 0.0f || inputY != 0.0f;
  proneMove = prone && moving;
}

// Keeps two states apart: sprintActive is the sprint the player asked for and may have, canRun is
// true only while it really carries the body forward over the ground. Speed and stamina follow
// canRun.
void FPSRigidBodyWalker::stepSprint(float dt) {
  const InputControl* in = InputComponent.get();
  const bool held = in && in->sprintHold && alive();
  const WeaponBehavior* weapon = FPSPlayerComponent ? FPSPlayerComponent->WeaponBehaviorComponent.get() : nullptr;
  const float moveY = in ? in->moveY : 0.0f;
  const float dz = in ? in->deadzone : 0.05f;

  // A cancelled sprint may start again once zoom is let go, unless what
  // cancelled it still holds.
  if (cancelSprint && !(in && in->zoomHold)) cancelSprint = false;
  bool cancel = false;
  if (in) {
    cancel = cancel || in->fireHold;
    cancel = cancel || (in->zoomHold && weapon && weapon->canZoom);
    cancel = cancel || (FPSPlayerComponent && FPSPlayerComponent->zoomed && in->fireHold);
  }
  if (forwardSprintOnly && sprintActive) {
    const bool strafing = inputX != 0.0f;
    // Ends a forward-only sprint on backing up, on pure strafing, or when the real stick is
    // released. The last case reads moveY because stepInput() holds inputY at 1 during the sprint.
    cancel = cancel || inputY < 0.0f || (inputY == 0.0f && strafing) || (inputY > 0.0f && moveY <= dz);
  }
  cancel = cancel || (jumping && jumpCancelsSprint) || swimming || climbing;
  cancel = cancel || (weapon && weapon->meleeActive);
  cancel = cancel || (limitedSprint && staminaDepleted);
  // A reload asked for while sprinting holds the sprint off until it ends.
  if (reloadHoldsSprint_ && !(IronsightsComponent && IronsightsComponent->reloading)) reloadHoldsSprint_ = false;
  cancel = cancel || reloadHoldsSprint_;
  // Recorded only when there is a sprint to stop or a key asking for one. The latch is lifted at
  // the top of the next step, so with the sprint key still down the sprint resumes as soon as the
  // cause ends, unless zoom is held.
  if (cancel && (held || sprintActive)) {
    cancelSprint = true;
    sprintActive = false;
  }
  // "Reload" while sprinting ends the sprint when the gun can reload. The
  // first check's reload run stops at once while the sprint is still on;
  // the second, with the sprint off, reloads.
  if (reloadPressed_ && sprintActive && !sprintReload && FPSPlayerComponent) {
    if (WeaponBehavior* gun = FPSPlayerComponent->WeaponBehaviorComponent.get(); gun && gun->CheckForReload()) {
      cancelSprint = true;
      sprintActive = false;
      gun->CheckForReload();
      // Needed because cancelSprint alone would lapse on the next step and a held sprint key would
      // break into the reload. Set only if a reload really began.
      reloadHoldsSprint_ = IronsightsComponent && IronsightsComponent->reloading;
    }
  }
  reloadPressed_ = false;

  const bool mayStart = allowSprinting && !cancelSprint && (forwardSprintOnly ? moveY > dz : moving);
  if (held && !sprintActive && mayStart) {
    sprintActive = true;
  } else if (!held && sprintActive) {
    sprintActive = false;
  }

  // A sprint stands a crouched or prone player up when there is room.
  if (sprintActive && (crouched || prone)) standUp();

  // Sprinting sideways, backwards or in the air does not count as running: it gets no sprint speed
  // and drains no stamina.
  const bool runningForward = sprintActive && inputY > 0.0f && grounded && !crouched && !prone;
  if (runningForward) {
    canRun = true;
    sprintStopRecorded_ = false;
    // Running and zooming exclude each other; both the player's own flag and the hub's zoom are
    // switched off.
    if (FPSPlayerComponent) FPSPlayerComponent->zoomed = false;
    if (AccessibleObjectsHandler::isZoomed) {
      eng::Log::info("zoomed: True");
      if (AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get()) hub->call("ZoomToggle", false);
    }
    if (limitedSprint) {
      // Stamina is counted in seconds of running: a staminaForSprint of 5 lasts 5 seconds.
      // Clearing canRun when it runs out lets the recovery branch below note the stop time in this
      // same step.
      staminaForSprintAmt -= dt;
      if (staminaForSprintAmt <= 0.0f) {
        staminaForSprintAmt = 0.0f;
        staminaDepleted = true;
        if (catchBreathSound) playAtCamera(catchBreath);
        cancelSprint = true;
        sprintActive = false;
        canRun = false;
      }
    }
  } else {
    canRun = false;
  }
  if (!canRun) {
    if (!sprintStopRecorded_) {
      sprintStopTime_ = eng::Time::time();
      sprintStopRecorded_ = true;
    }
    if (staminaDepleted) {
      // With sprintRegenWait a drained player gets nothing until sprintRegenTime has passed since
      // the stop, then the full amount at once. One who stopped earlier regains a second of
      // stamina per second.
      if (!sprintRegenWait || eng::Time::time() - sprintStopTime_ >= sprintRegenTime) {
        staminaForSprintAmt = staminaForSprint;
        staminaDepleted = false;
      }
    } else {
      staminaForSprintAmt = std::min(staminaForSprintAmt + dt, staminaForSprint);
    }
  }
}

// Eases the base speed and the slow-down factors separately, so that changes of state blend
// instead of jumping. The factors move by 1 per second: from 1 to 0.6 takes 0.4 s.
void FPSRigidBodyWalker::stepSpeed(float dt) {
  const float target = canRun ? sprintSpeed : swimming ? swimSpeed : walkSpeed * moveSpeedMult;
  // Speeding up to a sprint gains 12 m/s each second, so 4 to 8 m/s takes a third of a second; all
  // other changes go at 16. The last 0.1 is snapped.
  speed = math::moveTowards(speed, target, (canRun ? 12.0f : 16.0f) * dt);
  if (std::abs(speed - target) < 0.1f) speed = target;

  // Prone also lowers midPos, so both factors apply there: a crouch factor of 0.6 and a prone
  // factor of 0.5 give 0.3 of the speed.
  const bool low = crouched || midPos < standingCamHeight;
  zoomFactor_ = math::moveTowards(zoomFactor_, zoomSpeed ? zoomSpeedPercentage : 1.0f, dt);
  crouchFactor_ = math::moveTowards(crouchFactor_, low ? crouchSpeedPercentage : 1.0f, dt);
  proneFactor_ = math::moveTowards(proneFactor_, prone ? proneSpeedPercentage : 1.0f, dt);
  backFactor_ = math::moveTowards(backFactor_, inputY < 0.0f ? backwardSpeedPercentage : 1.0f, dt);
  sideFactor_ =
      math::moveTowards(sideFactor_, inputX != 0.0f && inputY == 0.0f ? strafeSpeedPercentage : 1.0f, dt);
}

// Works out the vertical speed on ladders and in water from the look pitch and the held keys. It
// returns zero elsewhere and during a jump, when stepMove() does not use it.
Vec3 FPSRigidBodyWalker::stepVerticalControl(float dt) {
  const InputControl* in = InputComponent.get();
  const float moveY = in ? in->moveY : 0.0f;
  const float p = lookPitch();
  verticalSpeedAmt = 0.0f;
  if (!(climbing || swimming) || jumping) return Vec3(0);

  if (moveY > 0.1f) {
    if (climbing) {
      // Looking up climbs, looking down descends. With climbSpeed 4 a pitch of 48 gives 1.2 m/s
      // and -48 gives -0.8; the 0.2 keeps a level look moving slowly upwards.
      verticalSpeedAmt = math::clamp(0.25f * climbSpeed * p / 48.0f + 0.2f, -climbSpeed, climbSpeed);
    } else if (belowWater) {
      // With swimSpeed 4 a level look rises at 1 m/s, a pitch of 48 at 5, and -48 dives at 3.
      verticalSpeedAmt = swimSpeed * p / 48.0f + 1.0f;
      if (p <= -15.0f) {
        // Swimming down onto the bottom: stop there.
        const float r = capsuleCheckRadius;
        const Vec3 c = transform().position();
        const float half = std::max(capsuleHeight() * 0.5f - r, 0.0f);
        eng::RaycastHit hit;
        if (eng::Physics::capsuleCast(c + eng::kUp * half, c - eng::kUp * half, r, eng::kDown, hit, 0.3f, clipMask,
                                      eng::QueryTriggerInteraction::Ignore))
          verticalSpeedAmt = 0.0f;
      }
    } else {
      // At the surface the swimmer stays level until looking down steeper than 55 degrees. With
      // swimSpeed 4 a pitch of -60 gives 1 - 5 = -4, a dive.
      verticalSpeedAmt = p >= -55.0f ? 0.0f : 1.0f - swimSpeed * std::abs(p / 48.0f);
    }
  }

  float vy = verticalSpeedAmt;
  if (climbing) {
    if (moveY <= 0.1f) {
      // Without forward input the jump and crouch keys move the climber up and down; with neither
      // held the body hangs still.
      if (in && in->jumpHold) {
        vy = 0.75f * climbSpeed;
        inputY = 1.0f;
      } else if (in && in->crouchHold) {
        vy = -0.75f * climbSpeed;
        inputY = -1.0f;
      } else {
        vy = 0.0f;
      }
    }
  }
  if (swimming && eng::Time::time() - swimStartTime > 0.2f) {
    float target = 0.0f;
    if (in && in->jumpHold && belowWater) {
      target = 3.0f;
      // Coming up with jump held must not turn into a leap from the water: the leap is barred here
      // and allowed again only at the surface with the key released.
      if (holdingBreath) canWaterJump = false;
    } else if (in && in->crouchHold) {
      target = -3.0f;
    } else if (belowWater) {
      target = -0.2f;
    }
    if (!belowWater && !(in && in->crouchHold)) {
      // At the surface the leftover rise is dropped, so that the swimmer is not carried on out of
      // the water.
      swimmingVerticalSpeed = 0.0f;
    } else {
      // Changes by 4 m/s each second, so going from the idle sink of -0.2 to the full rise of 3
      // takes 0.8 s.
      swimmingVerticalSpeed = math::moveTowards(swimmingVerticalSpeed, target, 4.0f * dt);
    }
    if (!belowWater && !(in && in->jumpHold)) canWaterJump = true;
    vy += swimmingVerticalSpeed;
  }
  // The limit caps rising only; descent is not limited here.
  return Vec3(0, std::min(vy, verticalSpeedLimit), 0);
}

void FPSRigidBodyWalker::stepJump() {
  if (!allowJumping || !alive() || climbing) return;
  if (crouched || prone) {
    // A jump press while low stands up instead.
    if (capsuleFits(standingCapsuleheight)) {
      crouched = prone = false;
      stanceChangeTime_ = eng::Time::time();
      // Standing up counts as a landing for the jump delay, so the next press cannot jump before
      // antiBunnyHopFactor has passed.
      landStartTime = eng::Time::time();
    }
    return;
  }
  const bool mayJump = grounded || (inWater && canWaterJump);
  if (!mayJump || eng::Time::time() - landStartTime < antiBunnyHopFactor) return;
  if (steepGround_ && !inWater) return;
  playAtCamera(jumpfx);
  if (WeaponPivotComponent) WeaponPivotComponent->call("PlayJumpAnim");
  cameraTrigger("CamJump");
  const float g = math::magnitude(eng::Physics::gravity());
  // jumpSpeed acts as a height: this is the take-off speed that reaches it under plain gravity. As
  // stepMove() applies double gravity in the air, the real rise is about half. With jumpSpeed 4
  // and gravity 9.81 the body leaves at 8.9 m/s and rises about 2 m.
  velocity.y += std::sqrt(2.0f * jumpSpeed * g);
  jumping = true;
  jumpStartTime_ = eng::Time::time();
  grounded = false;
}

// Applies the step's input, pushes and gravity to the velocity, moves the body once and reads back
// what happened. Without control, as late in a fall or on steep ground, the sideways velocity is
// simply carried on.
void FPSRigidBodyWalker::stepMove(float dt, Vec3 control, bool hasVertical) {
  eng::CharacterController& body = *capsule;
  const Frame f = moveFrame();
  const bool controlled = alive() && !restarting() &&
                          (grounded || climbing || swimming || eng::Time::time() - leftGroundTime_ < kAirControlTime);

  if (controlled && !(steepGround_ && !climbing && !swimming)) {
    float x = inputXSmoothed, y = inputYSmoothed;
    // Full forward and full sideways together would be 1.41 times as fast as either alone;
    // diagonalStrafeAmt scales both down.
    if (std::abs(inputX) > 0.5f && std::abs(inputY) > 0.5f) {
      x *= diagonalStrafeAmt;
      y *= diagonalStrafeAmt;
    }
    const float factor = zoomFactor_ * crouchFactor_ * proneFactor_ * backFactor_ * sideFactor_;
    const Vec3 desired = (f.right * x + f.forward * y) * (speed * factor);
    const float limit = static_cast<float>(maxVelocityChange);
    // The change per step is limited, not the speed. With a limit of 5, going from rest to 8 m/s
    // takes two steps.
    velocity.x += math::clamp(desired.x - velocity.x, -limit, limit);
    velocity.z += math::clamp(desired.z - velocity.z, -limit, limit);
  }
  if (hasVertical) velocity.y = control.y;
  velocity += externalVelocityChange;
  // Pushes from outside are added once and then cleared; otherwise each would act again on every
  // step.
  externalVelocityChange = Vec3(0);

  // Ladders and water carry the body; elsewhere it falls with twice the
  // world's gravity, except crouched or prone on the ground.
  // A jump from the water is a jump: it rises and falls back under gravity.
  const bool gravityOn = !climbing && (jumping || !(swimming && eng::Time::time() - swimStartTime > 0.2f));
  if (gravityOn) {
    const Vec3 g = eng::Physics::gravity();
    const bool lowOnGround = (crouched || prone) && grounded;
    velocity += g * dt * (lowOnGround ? 1.0f : 2.0f);
  }

  const Vec3 before = transform().position();
  const eng::CollisionFlags flags = body.move(velocity * dt);
  const Vec3 after = transform().position();
  grounded = body.isGrounded();
  // What the body actually did across is its velocity: a wall stops it.
  velocity.x = (after.x - before.x) / dt;
  velocity.z = (after.z - before.z) / dt;
  // The vertical speed is not measured like the other two, so it is cleared by hand. Otherwise
  // gravity would pile up while standing, and a jump would press on against a ceiling.
  if (grounded && velocity.y < 0.0f) velocity.y = 0.0f;
  if (eng::any(flags, eng::CollisionFlags::Above) && velocity.y > 0.0f) velocity.y = 0.0f;

  // The ground under the body: its surface and how steep it is.
  eng::RaycastHit hit;
  const float reach = capsuleHeight() * 0.5f + 0.3f;
  steepGround_ = false;
  ground_.reset();
  if (eng::Physics::raycast(after, eng::kDown, hit, reach, clipMask, eng::QueryTriggerInteraction::Ignore) &&
      !isOwn(*hit.collider, transform())) {
    ground_ = hit.collider;
    groundTag = hit.collider->gameObject().tag;
    if (grounded) supportedY_ = after.y;
    steepGround_ = !grounded && math::angle(hit.normal, eng::kUp) > slopeLimit;
  } else {
    groundTag.clear();
    // Grounded on an edge: the body can have rolled down at most its radius.
    if (grounded) supportedY_ = std::min(supportedY_, after.y + body.radius());
  }
  eyePos = after + eng::kUp * midPos;
}

// Follows each flight from leaving the ground to landing, using the grounded flag stepMove() has
// just set, and settles sound, animation and damage on the first grounded step.
void FPSRigidBodyWalker::stepLanding() {
  const float now = eng::Time::time();
  const float y = transform().position().y;
  // No landing ends a jump in water: it ends at its top, and the swim
  // control takes the body again.
  if (jumping && inWater && !grounded && now - jumpStartTime_ > 0.1f && velocity.y <= 0.0f) jumping = false;
  if (!grounded) {
    if (!airborne_) {
      airborne_ = true;
      leftGroundTime_ = now;
      // A fall off an edge counts from where the body last stood over ground,
      // not from where its round end rolled off it.
      fallStartLevel_ = std::max(y, supportedY_);
    }
    // Ladders and water hold the body: no fall is counted there.
    if (climbing || swimming) fallStartLevel_ = y;
    // Tracks the highest point, so a fall counts from the top of a jump: up from 5 to 6 and down
    // to 2 is a fall of 4.
    fallStartLevel_ = std::max(fallStartLevel_, y);
    fallingDistance = fallStartLevel_ - y;
    falling = velocity.y < 0.0f && !climbing && !swimming;
    airTime = now - leftGroundTime_;
    // The landing sound is re-armed only after 0.2 s in the air, so small bumps do not repeat it.
    if (now - leftGroundTime_ > 0.2f) landState_ = false;
    return;
  }

  if (airborne_) {
    airborne_ = false;
    const float fall = fallStartLevel_ - y;
    // Starts the delay that stepJump() keeps between a landing and the next jump.
    landStartTime = now;
    if (fall > kLandingSoundFall) {
      if (!inWater && !landState_) {
        if (FootstepsComponent) {
          const eng::AudioClip clip = FootstepsComponent->landingClip(groundTag);
          if (clip) landfx = clip;
        }
        playAtCamera(landfx);
        if (WeaponPivotComponent) WeaponPivotComponent->call("PlayLandAnim");
        landState_ = true;
      }
      cameraTrigger("CamLand");
    }
    if (fall > fallDamageThreshold && !inWater && FPSPlayerComponent) {
      const float damage = CalculateFallingDamage(fall);
      if (damage > 0.0f) FPSPlayerComponent->ApplyDamage(damage, nullptr, false);
    }
  }
  // The body may still touch the ground just after take-off, so a jump is not taken as ended
  // within its first 0.1 s. A short jump lands here with its sound; landState_ stops a second one
  // after a long fall.
  if (jumping && now - jumpStartTime_ > 0.1f) {
    if (!inWater && !landState_) {
      playAtCamera(landfx);
      if (WeaponPivotComponent) WeaponPivotComponent->call("PlayLandAnim");
      landState_ = true;
    }
    cameraTrigger("CamLand");
    jumping = false;
  }
  falling = false;
  fallingDistance = 0.0f;
  airTime = 0.0f;
  fallStartLevel_ = y;
}

// Without room nothing changes. Sprinting, climbing and swimming call this again on later steps,
// so the player rises once there is space.
void FPSRigidBodyWalker::standUp() {
  if (!(crouched || prone) || !capsuleFits(standingCapsuleheight)) return;
  crouched = prone = false;
  stanceChangeTime_ = eng::Time::time();
}

void FPSRigidBodyWalker::stepStance(float dt) {
  const float now = eng::Time::time();
  if ((climbing || swimming) && (crouched || prone)) standUp();

  if (crouchPressed_ && allowCrouch && !swimming && !climbing && !crouchState && alive()) {
    // The press is used up even if the delay below refuses it, so a held key changes the stance at
    // most once.
    crouchState = true;
    if (now - stanceChangeTime_ >= crouchDelay) {
      // Crouch from prone rises to a crouch, from a crouch it stands up, and from standing it goes
      // down. Only the ways up need a check for room.
      if (prone) {
        if (capsuleFits(crouchingCapsuleHeight)) {
          prone = false;
          crouched = true;
          stanceChangeTime_ = now;
          camDampSpeed = 0.15f;
        }
      } else if (crouched) {
        if (capsuleFits(standingCapsuleheight)) {
          crouched = false;
          stanceChangeTime_ = now;
        }
      } else {
        crouched = true;
        stanceChangeTime_ = now;
        camDampSpeed = 0.15f;
      }
    }
  }
  if (pronePressed_ && allowProne && !swimming && !climbing && alive()) {
    // Shares its timer with crouching, so either kind of change delays the next one.
    if (now - stanceChangeTime_ >= proneDelay) {
      if (prone) {
        if (capsuleFits(standingCapsuleheight)) {
          prone = false;
          stanceChangeTime_ = now;
        }
      } else {
        prone = true;
        crouched = false;
        stanceChangeTime_ = now;
        camDampSpeed = 0.1f;
      }
    }
  }

  // Presses made before this time already change the stance flags; only the body and camera
  // heights wait.
  if (levelTime() <= kStanceSettleTime) return;
  // The dead player drops to the ground whatever the stance.
  const bool down = FPSPlayerComponent && FPSPlayerComponent->hitPoints < 1.0f;
  const float h = capsuleHeight();
  const float scale = standingCapsuleheight / 2.24f;
  if (prone || down) {
    midPos = proneCamHeight;
    // Prone height is set in one step, while the other stances ease towards theirs.
    setCapsuleHeight(crouchingCapsuleHeight / 1.15f);
  } else if (crouched) {
    midPos = crouchingCamHeight;
    // The rate grows with the body's size. At a standing height of 2.24 the scale is 1, and
    // shrinking from 2.24 to 1.24 takes a quarter of a second.
    setCapsuleHeight(math::moveTowards(h, crouchingCapsuleHeight, 4.0f * scale * dt));
  } else {
    if (midPos != standingCamHeight) camDampSpeed = 0.2f;
    midPos = standingCamHeight;
    setCapsuleHeight(math::moveTowards(h, standingCapsuleheight, 3.6f * scale * dt));
  }
  // True only once the body has reached its full height, so it stays false while crouched or still
  // rising.
  proneRisen = !prone && capsuleHeight() >= standingCapsuleheight - 1e-3f;
}

// Holding both lean keys cancels out. The upper body is swept sideways over the full distance, and
// any hit means no lean at all, not a shorter one.
void FPSRigidBodyWalker::stepLean(float dt) {
  const InputControl* in = InputComponent.get();
  leanTarget_ = 0.0f;
  if (allowLeaning && leanDistance > 0.0f && levelTime() > kStanceSettleTime && alive() && grounded && !canRun &&
      !prone && in && (in->leanLeftHold != in->leanRightHold)) {
    const float side = in->leanRightHold ? 1.0f : -1.0f;
    const float distance = leanDistance * (crouched ? crouchLeanAmt : standLeanAmt);
    const Frame f = moveFrame();
    const float r = capsuleCheckRadius;
    const Vec3 base = feet();
    const float h = capsuleHeight();
    eng::RaycastHit hit;
    const bool blocked =
        eng::Physics::capsuleCast(base + eng::kUp * std::min(h * 0.5f, h - r), base + eng::kUp * (h - r), r,
                                  f.right * side, hit, distance, clipMask, eng::QueryTriggerInteraction::Ignore) &&
        !isOwn(*hit.collider, transform());
    if (!blocked) leanTarget_ = side * distance;
  }
  // leanVelocity_ carries the smoothing from step to step and must not be reset in between. With
  // the target back at 0 the lean eases out.
  leanAmt = math::smoothDamp(leanAmt, leanTarget_, leanVelocity_, 0.1f, dt);
  if (eng::SphereCollider* col = leanCol.get()) {
    col->transform().setLocalPosition(eng::Vec3(leanAmt, midPos, 0.0f));
    // Follows the target, not the current lean, so the collider goes off as soon as the lean ends,
    // while the body still swings back.
    col->setEnabled(allowLeaning && std::abs(leanTarget_) > 0.1f);
  }
}

// Times a dive from the first step with held breath. With a holdBreathDuration of 15, drowning is
// set after 10 s, the first damage comes at 15 s, and then more every 1.75 s.
void FPSRigidBodyWalker::stepWater() {
  const float now = eng::Time::time();
  if (holdingBreath && !wasHoldingBreath_) {
    diveStartTime = now;
    nextDrownDamage_ = now + holdBreathDuration;
  }
  if (holdingBreath) {
    if (now - diveStartTime > holdBreathDuration / 1.5f && !drowning) {
      drowning = true;
      drownStartTime = now;
    }
    // The small margin keeps a rounding error in the summed times from putting the damage off by a
    // step.
    if (now >= nextDrownDamage_ - 1e-4f) {
      nextDrownDamage_ = now + 1.75f;
      if (FPSPlayerComponent) FPSPlayerComponent->ApplyDamage(drownDamage, nullptr, false);
    }
  } else if (drowning) {
    // The gasp comes only after a dive long enough to set drowning; a short one ends silently.
    playAtCamera(gasp, 0.75f);
    drowning = false;
  }
  wasHoldingBreath_ = holdingBreath;
}
