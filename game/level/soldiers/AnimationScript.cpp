/*
 * Drives a soldier's animator, heading and visible body from its brain's state and its navigation
 * velocity. start detaches the body from the soldier object; from then on lateUpdate places the
 * body, feeds the travel ratios, steps the cover animation and turns the soldier, in that order.
 * The melee, dynamic object and parkour routines do not turn anything themselves: they set
 * useCustomRotation and directionToFace, then wait for RotateAI to bring the soldier round. The
 * flags onLink and enteredCover decide whether the body follows the soldier or is left to its
 * clip.
 */
#include "game/level/soldiers/AnimationScript.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/core/AdsAdopter.h"
#include "game/level/soldiers/BaseScript.h"
#include "game/level/soldiers/ControllerScript.h"
#include "game/level/soldiers/GunScript.h"
#include "game/level/soldiers/NavmeshInterface.h"
#include "game/level/soldiers/RotateToAimGunScript.h"
#include "game/level/soldiers/behaviours/ActionBehaviours.h"
#include "game/menus/LevelSelectionHandlerV2.h"

namespace Marlowen {

namespace {

constexpr int kSniperMode = 3;
/// Damping of the travel ratios while the soldier is in cover.
constexpr float kCoverDamp = 0.01f;

eng::Vec3 flat(eng::Vec3 v) { return {v.x, 0.0f, v.z}; }

float dotFlat(eng::Vec3 a, eng::Vec3 b) { return a.x * b.x + a.z * b.z; }

}  // namespace

// Picks a heading that keeps the legs plausible while fighting. With a minimum angle of 45, a
// target 60 degrees off the travel line is faced directly; at 30 the soldier faces its travel and
// runs forwards; at 150 it faces opposite to its travel and the ratio turns negative. A speed of 3
// with a maximum of 6 gives 0.5 or -0.5.
AnimationScript::Heading AnimationScript::EngagedHeading(eng::Vec3 travel, eng::Vec3 facing, eng::Vec3 toTarget,
                                                         float maxSpeed, float minAngleToRotateBase) {
  // A standing soldier has no travel direction, so its facing stands in: it holds its heading for
  // a target nearly ahead and turns round for one behind.
  const eng::Vec3 along = eng::math::sqrMagnitude(flat(travel)) > 1e-6f ? flat(travel) : flat(facing);
  const float a = eng::math::angle(along, flat(toTarget));
  const float speed = eng::math::magnitude(travel) / (maxSpeed > 0.0f ? maxSpeed : 1.0f);
  Heading h;
  if (minAngleToRotateBase < a && a < 180.0f - minAngleToRotateBase) {
    h.direction = toTarget;  // strafes: the travel ratios stand
  } else if (a < 90.0f) {
    h.direction = along;
    h.ratiosSet = true;
    h.forwards = speed;
  } else {
    h.direction = -along;  // backs away facing the target
    h.ratiosSet = true;
    h.forwards = -speed;
  }
  h.direction = flat(h.direction);
  return h;
}

void AnimationScript::start() {
  myTransform = &transform();
  if (!myBaseScript) myBaseScript = getComponent<BaseScript>();
  eng::Transform* body = myAIBodyTransform.get();
  if (!body) {
    eng::Log::warning("No transform set for 'myAIBodyTransform'.  Please assign a transform in the inspector!");
    setEnabled(false);
    return;
  }
  if (!myBaseScript) {
    eng::Log::warning("No Base Script found!  Please add one in the inspector!");
    setEnabled(false);
    return;
  }
  if (!animator) animator = body->gameObject().getComponentInChildren<eng::Animator>();
  if (!animator) {
    eng::Log::warning("No animator component found!  Please add one in the inspector!");
    setEnabled(false);
    return;
  }
  const eng::Vec3 scale = transform().localScale();
  // The offset has to be taken before the body is detached, because afterwards its local position
  // is its world position. The scale is applied here since lateUpdate only rotates the offset.
  bodyOffset = body->localPosition() * scale;
  // The body moves on its own (ragdoll, parkour blends): it is nobody's child.
  body->setParent(nullptr, true);
  animator->speed = animatorSpeed;
  BaseScript* brain = myBaseScript.get();
  navi = brain->navI;
  if (!gunScript) gunScript = brain->gunScript;
  // A negative maximum means "use the brain's run speed".
  if (maxMovementSpeed < 0.0f) maxMovementSpeed = brain->runSpeed;
  // Set only after every required part was found; until then lateUpdate does nothing.
  ready_ = true;
}

void AnimationScript::lateUpdate() {
  if (AdsAdopter::adDisplaying || !ready_) return;
  const BaseScript* brain = myBaseScript.get();
  eng::Transform* body = myAIBodyTransform.get();
  if (!brain || !body) return;
  if (!navi) navi = brain->navI;
  const bool settled = useAdvancedCover && enteredCover;
  // The body is pinned to the soldier except on a link, while staggered or when settled in cover,
  // where the clip moves it. During parkour LerpPos slides it instead.
  if (!onLink && !brain->isStaggered && !settled)
    body->setPositionAndRotation(transform().position() + transform().rotation() * bodyOffset, transform().rotation());
  else if (isVLerping)
    LerpPos();
  if (!onLink && !brain->isStaggered) AnimateAI();
  RotateAI();
  // RotateAI has just turned the soldier, so the rotation is copied again; otherwise the body
  // would show the heading from before the turn.
  if (!onLink && !brain->isStaggered && !settled) body->setRotation(transform().rotation());
}

void AnimationScript::AnimateAI() {
  const BaseScript* brain = myBaseScript.get();
  const NavmeshInterface* nav = navi.get();
  // RotateAI reads travel_ later in the same frame. On a link or while staggered this step is
  // skipped and the last velocity stands.
  travel_ = nav ? nav->GetDesiredVelocity() : eng::Vec3(0);
  const float top = maxMovementSpeed > 0.0f ? maxMovementSpeed : 1.0f;
  const float damp = brain->inCover ? kCoverDamp : animationDampTime;
  // The velocity is split along the soldier's own axes: 3 units per second straight ahead with a
  // top speed of 6 gives Forwards 0.5 and Horizontal 0.
  float forwards = dotFlat(transform().forward(), travel_) / top;
  const float sideways = dotFlat(transform().right(), travel_) / top;
  // In sniper mode a soldier that is not engaging never shows more than half the forward ratio.
  if (LevelSelectionHandlerV2::modeSelected == kSniperMode && !brain->engaging) forwards = std::min(forwards, 0.5f);
  ratio("Forwards", forwards, damp);
  ratio("Horizontal", sideways, damp);
  CoverStep();
}

// Simple cover only crouches. Advanced cover goes through stages: approach, settled, then leaning
// out for each volley and back.
void AnimationScript::CoverStep() {
  BaseScript* brain = myBaseScript.get();
  const GunScript* gun = gunScript.get();
  const bool volleyFromCover = gun && gun->IsFiring() && brain->shouldFireFromCover;
  RotateToAimGunScript* aim = rotateGunScript.get();
  if (!useAdvancedCover) {
    // minDistToCrouch is compared with a squared distance, so a value of 4 means 2 units.
    const bool close = eng::math::sqrMagnitude(transform().position() - brain->currentCoverNodePos) < minDistToCrouch;
    flag("Crouching", brain->inCover && !volleyFromCover && close && currentVelocityRatio < 0.3f);
    return;
  }
  if (!brain->inCover) {
    flag("Cover", false);
    if (aim) aim->stopForCover = false;
    return;
  }
  if (!enteredCover) {
    const NavmeshInterface* nav = navi.get();
    // Cover is entered only on arrival and between volleys, so a soldier firing on the way in
    // finishes first.
    if (nav && nav->ReachedDestination() && !volleyFromCover) {
      flag("Cover", true);
      enteredCover = true;
    }
    useCustomRotation = true;
    directionToFace = coverStandDirection;
    return;
  }
  if (volleyFromCover) {
    // The timer is armed once per volley. The gun's aim stays held until coverTransitionTime has
    // run out, which gives the lean time to play.
    if (!startedFireCycle) {
      startedFireCycle = true;
      timeToAimRotate = coverTransitionTime;
    }
    timeToAimRotate -= eng::Time::deltaTime();
    if (timeToAimRotate < 0.0f && aim) aim->stopForCover = false;  // the aim comes up
    // 0 is centre, 1 right and -1 left. Any other value selects CoverLeft but sets it to false, so
    // no lean starts.
    flag(coverFaceDirection == 0 ? "CoverCenter" : coverFaceDirection == 1 ? "CoverRight" : "CoverLeft",
         coverFaceDirection >= -1 && coverFaceDirection <= 1);
  } else {
    if (aim) aim->stopForCover = true;
    flag("CoverCenter", false);
    flag("CoverLeft", false);
    flag("CoverRight", false);
    // Rearms the transition timer for the next volley.
    startedFireCycle = false;
  }
}

void AnimationScript::RotateAI() {
  if (!currentlyRotating) return;
  const BaseScript* brain = myBaseScript.get();
  // Custom headings come before all others and pull the travel ratios to zero, so the legs settle
  // while the soldier turns on the spot.
  if (useCustomRotation) {
    turnToward(flat(directionToFace), false);
    ratio("Forwards", 0.0f, animationDampTime);
    ratio("Horizontal", 0.0f, animationDampTime);
    return;
  }
  const eng::Vec3 facing = transform().forward();
  const eng::Transform* target = brain->targetTransform.get();
  // Without a target to fight, or while sprinting, the soldier faces where it is going, and its
  // present facing when it stands still.
  if (!brain->engaging || !target || sprinting) {
    const eng::Vec3 along = eng::math::sqrMagnitude(flat(travel_)) > 1e-6f ? travel_ : facing;
    turnToward(flat(along), true);
    return;
  }
  const eng::Vec3 from = myAIBodyTransform ? myAIBodyTransform->position() : transform().position();
  const Heading h = EngagedHeading(travel_, facing, target->position() - from, maxMovementSpeed, minAngleToRotateBase);
  // These values are written after those of AnimateAI and so have the last word this frame; when
  // strafing, the ratios from AnimateAI stand.
  if (h.ratiosSet) {
    ratio("Forwards", h.forwards, animationDampTime);
    ratio("Horizontal", h.horizontal, animationDampTime);
  }
  turnToward(h.direction, true);
}

void AnimationScript::turnToward(eng::Vec3 heading, bool respectPerformanceMode) {
  if (eng::math::sqrMagnitude(heading) < 1e-6f) return;
  const eng::Quat want = eng::math::lookRotation(eng::math::normalized(heading));
  const eng::Quat now = transform().rotation();
  // Performance mode skips turns of 10 degrees or less. Custom headings do not take this shortcut,
  // because routines wait on them and a tolerance below 10 might never be met.
  if (respectPerformanceMode && ControllerScript::pMode && eng::math::angle(now, want) <= 10.0f) return;
  // Turns by a share of the remaining angle: a turnSpeed of 5 over 0.02 s closes a tenth, so 90
  // degrees becomes 81. The cap at 1 prevents overshooting on a long frame.
  transform().setRotation(eng::math::slerp(now, want, std::min(turnSpeed * eng::Time::deltaTime(), 1.0f)));
}

// Like flag and ratio, it ignores parameters the animator lacks, so soldiers with simpler
// animators can share this code.
void AnimationScript::trigger(const char* name) {
  if (eng::Animator* a = animator.get(); a && a->hasParameter(name)) a->setTrigger(name);
}

void AnimationScript::flag(const char* name, bool on) {
  if (eng::Animator* a = animator.get(); a && a->hasParameter(name)) a->setBool(name, on);
}

void AnimationScript::ratio(const char* name, float value, float damp) {
  if (eng::Animator* a = animator.get(); a && a->hasParameter(name))
    a->setFloat(name, value, damp, eng::Time::deltaTime());
}

void AnimationScript::SetEngaging() { flag("Engaging", true); }
void AnimationScript::SetDisengage() { flag("Engaging", false); }

void AnimationScript::StartSprinting() {
  sprinting = true;
  flag("Sprinting", true);
}

void AnimationScript::StopSprinting() {
  sprinting = false;
  flag("Sprinting", false);
}

void AnimationScript::PlayFiringAnimation() { trigger("Fire"); }
void AnimationScript::PlayReloadAnimation() { trigger("Reloading"); }
void AnimationScript::StartMelee() { startRoutine(Melee(), "StartMelee"); }

bool AnimationScript::facing(eng::Vec3 dir) const {
  return eng::math::angle(flat(transform().forward()), flat(dir)) < maxAngleDeviation;
}

eng::Routine AnimationScript::Melee() {
  // Turn to the target, strike, and end the melee once the blow is over.
  useCustomRotation = true;
  while (isPlaying) {
    const BaseScript* brain = myBaseScript.get();
    const eng::Transform* target = brain ? brain->targetTransform.get() : nullptr;
    if (!target || !myAIBodyTransform) {
      useCustomRotation = false;
      co_return;
    }
    // The direction is refreshed every frame to follow a moving target; RotateAI does the turning
    // between two passes.
    directionToFace = flat(target->position() - transform().position());
    if (facing(directionToFace)) break;
    co_await eng::nextFrame();
  }
  trigger("Melee");
  // The blow's end is timed by meleeAnimationLength, not read from the animator, so the two must
  // match.
  co_await eng::waitSeconds(meleeAnimationLength);
  useCustomRotation = false;
  if (BaseScript* brain = myBaseScript.get()) brain->StopMelee();
}
void AnimationScript::PlayDodgingAnimation(bool dodgeRight) { trigger(dodgeRight ? "DodgeRight" : "DodgeLeft"); }
void AnimationScript::playHitDamageAnimation() { flag("Dynamic Object", true); }

void AnimationScript::PlayStaggerAnimation() {
  trigger("Stagger");
  ratio("Forwards", 0.0f, animationDampTime);
  ratio("Horizontal", 0.0f, animationDampTime);
}

void AnimationScript::PlayGrenadeAnimation() {
  trigger("Grenade");
  ratio("Forwards", 0.0f, animationDampTime);
  ratio("Horizontal", 0.0f, animationDampTime);
}

// Clears the progress flags so that CoverStep starts again from the approach, even when the
// soldier moves straight from one cover to another.
void AnimationScript::StartAdvancedCover(eng::Vec3 standDir, int faceDir) {
  coverStandDirection = standDir;
  coverFaceDirection = faceDir;
  useAdvancedCover = true;
  enteredCover = false;
  startedFireCycle = false;
}

void AnimationScript::EndAdvancedCover() {
  useAdvancedCover = false;
  enteredCover = false;
  useCustomRotation = false;
  // The flags are cleared here because CoverStep, once advanced cover is off, writes only
  // "Crouching".
  flag("Cover", false);
  flag("CoverCenter", false);
  flag("CoverLeft", false);
  flag("CoverRight", false);
}

void AnimationScript::DynamicObjectAnimation(const std::string& transitionName, eng::Vec3 dir,
                                             DynamicObject* dynamicObjectScript, float timeToWait) {
  startRoutine(UseDynamicObject(transitionName, dir, dynamicObjectScript, timeToWait), "DynamicObjectAnimation");
}

// The name and the handle are taken by value, since the routine outlives the caller's arguments.
// The handle is checked again after each wait because the object can vanish meanwhile.
eng::Routine AnimationScript::UseDynamicObject(std::string transitionName, eng::Vec3 dir,
                                               eng::Handle<DynamicObject> script, float timeToWait) {
  useCustomRotation = true;
  directionToFace = flat(dir);
  while (!facing(directionToFace)) {
    co_await eng::nextFrame();
    if (!script) {
      useCustomRotation = false;
      co_return;
    }
  }
  StopRot();
  co_await eng::waitSeconds(0.25f);
  if (DynamicObject* s = script.get()) s->AffectDynamicObject();
  // An animator without this transition skips the wait, and the object is released straight away.
  if (eng::Animator* a = animator.get(); a && a->hasParameter(transitionName)) {
    a->setTrigger(transitionName);
    co_await eng::waitSeconds(timeToWait);
  }
  StartRot();
  if (DynamicObject* s = script.get()) s->EndDynamicObjectUsage();
  useCustomRotation = false;
}

void AnimationScript::Parkour(eng::Vec3 dir, const std::string& transitionName, eng::Vec3 lerPos) {
  onLink = true;
  lerpAmt = 0.0f;
  if (RotateToAimGunScript* aim = rotateGunScript.get()) aim->Deactivate();
  startPos = transform().position();
  // The target keeps the starting height, so the slide is purely horizontal.
  lerpTargPos = {lerPos.x, startPos.y, lerPos.z};
  // Used for transitions other than "Vault" and "Leap".
  float length = 3.0f, tolerance = 15.0f;
  if (transitionName == "Vault") {
    length = vaultAnimationLength;
    tolerance = vaultMaxAngle;
  } else if (transitionName == "Leap") {
    length = leapAnimationLength;
    tolerance = leapMaxAngle;
  }
  // A parkour still running is dropped first; its end would clear onLink in the middle of the new
  // one.
  stopRoutine("ParkourAnimate");
  startRoutine(ParkourAnimate(dir, transitionName, length, tolerance), "ParkourAnimate");
}

eng::Routine AnimationScript::ParkourAnimate(eng::Vec3 dir, std::string transitionName, float length, float tolerance) {
  isVLerping = true;
  co_await eng::waitSeconds(0.1f);
  useCustomRotation = true;
  directionToFace = flat(dir);
  while (eng::math::angle(flat(transform().forward()), directionToFace) >= tolerance) co_await eng::nextFrame();
  StopRot();
  if (eng::Animator* a = animator.get(); a && a->hasParameter(transitionName)) a->setTrigger(transitionName);
  co_await eng::waitSeconds(length);
  useCustomRotation = false;
  StartRot();
  // Cleared last, because from the next lateUpdate the body is pinned to the soldier again.
  onLink = false;
}

void AnimationScript::LerpPos() {
  eng::Transform* body = myAIBodyTransform.get();
  const float span = eng::math::distance(lerpTargPos, startPos);
  // Dividing by the span gives a constant speed: 4 units at a lerpSpeed of 2 add 0.5 per second
  // and take 2 s. For a span near zero the huge rate finishes the slide practically at once
  // instead of dividing by zero.
  lerpAmt += (span > 1e-4f ? lerpSpeed / span : 1e4f) * eng::Time::deltaTime();
  const eng::Vec3 at = eng::math::lerp(startPos, lerpTargPos, eng::math::clamp01(lerpAmt));
  // The soldier object stays with its agent on the link until the link is
  // completed (moving it would read as a teleport and re-plan the path from
  // mid-air); the parkour behaviour then puts it where the body landed.
  if (body) body->setPosition(at);
  // Ends only the slide; onLink stays set until ParkourAnimate has waited out the clip.
  if (lerpAmt >= 1.0f) {
    isVLerping = false;
    lerpAmt = 0.0f;
    ratio("Forwards", 0.0f, animationDampTime);
    ratio("Horizontal", 0.0f, animationDampTime);
  }
}

}  // namespace Marlowen
