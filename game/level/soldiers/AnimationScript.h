#pragma once
// The soldier's body animation. The animated body (`myAIBodyTransform`) is
// detached from the soldier's root when it starts and follows the root each
// frame (after the updates) at its offset, unless the soldier crosses a
// link, staggers or is settled in advanced cover. The agent's desired
// velocity becomes the animator's "Forwards" and "Horizontal" ratios; the
// soldier turns toward a heading: its direction of travel while it is not
// engaging, has no target or sprints; while it engages a target it strafes
// facing the target when the target lies 65 to 115 degrees off its travel,
// walks forward when the target is ahead, and backs away facing the target
// when it is behind. Here the root carries the hit boxes and the muzzle, so
// the root is what turns and the body takes its pose; the direction of
// travel is the agent's desired velocity (the root's forward while it
// stands).
//
// Animator parameters: "Forwards", "Horizontal" (floats); "Engaging",
// "Crouching", "Sprinting", "Dynamic Object", "Cover", "CoverCenter",
// "CoverRight", "CoverLeft" (bools); "Reloading", "Melee", "Fire",
// "DodgeRight", "DodgeLeft", "Leap", "Vault", "Stagger", "Grenade"
// (triggers). A parameter the animator lacks is skipped.
// The melee and the use of a dynamic object are timed here: the soldier
// faces the target or the object first, then the trigger plays. Nothing
// moves while an advert is on screen.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class Animator;
class GameObject;
class Transform;
}  // namespace eng

namespace Marlowen {

class BaseScript;
class DynamicObject;
class GunScript;
class NavmeshInterface;
class RotateToAimGunScript;

class AnimationScript : public eng::Behaviour {
 public:
  eng::Handle<BaseScript> myBaseScript;
  /// The visible, animated body; detached from the root when this starts.
  eng::Handle<eng::Transform> myAIBodyTransform;
  eng::Handle<GunScript> gunScript;
  /// The body's animator (found on the body when not set).
  eng::Handle<eng::Animator> animator;
  eng::Handle<eng::Transform> myTransform;
  eng::Handle<RotateToAimGunScript> rotateGunScript;
  /// Scene data: the crouch in plain cover waits for it to fall below 0.3.
  float currentVelocityRatio = 0.0f;
  float animationDampTime = 0.1f;
  eng::Handle<NavmeshInterface> navi;
  /// The body's place relative to the root.
  eng::Vec3 bodyOffset{0};
  /// Squared distance to the cover position within which the soldier
  /// crouches.
  float minDistToCrouch = 1.0f;
  /// Taken from the brain's runSpeed when negative.
  float maxMovementSpeed = -1.0f;
  float animatorSpeed = 1.0f;
  float meleeAnimationSpeed = 1.0f;
  /// Degrees within which the soldier counts as facing where it must.
  float maxAngleDeviation = 10.0f;
  bool useCustomRotation = false;
  eng::Vec3 directionToFace{0, 0, 1};
  float minAngleToRotateBase = 65.0f;
  /// Fraction of the way to the heading per second (a spherical blend).
  float turnSpeed = 4.0f;
  /// Seconds the melee animation takes; the melee ends after it.
  float meleeAnimationLength = 3.0f;
  bool sprinting = false;
  bool useAdvancedCover = false;
  /// Lean side in advanced cover: -1 left, 0 centre, 1 right.
  int coverFaceDirection = 0;
  eng::Vec3 coverStandDirection{0, 0, 1};
  float coverTransitionTime = 0.5f;
  float timeToAimRotate = 0.0f;
  bool enteredCover = false;
  bool startedFireCycle = false;
  bool isPlaying = true;
  /// The body turns toward its heading; off during dodges, staggers and
  /// grenade throws. The gun fires only while it is on.
  bool currentlyRotating = true;
  /// A parkour link is being crossed.
  bool onLink = false;
  float leapAnimationLength = 1.5f;
  float vaultAnimationLength = 1.5f;
  /// Degrees within which the soldier faces the link before it jumps.
  float leapMaxAngle = 15.0f;
  float vaultMaxAngle = 10.0f;
  /// The parkour blend: from startPos to lerpTargPos at lerpSpeed m/s.
  eng::Vec3 lerpTargPos{0};
  float lerpSpeed = 5.0f;
  float lerpAmt = 0.0f;
  eng::Vec3 startPos{0};
  bool isVLerping = false;

  /// The heading a soldier turns to and whether the travel ratios are
  /// replaced (`ratiosSet`: "Forwards" and "Horizontal" become the values).
  struct Heading {
    eng::Vec3 direction{0, 0, 1};
    bool ratiosSet = false;
    float forwards = 0.0f;
    float horizontal = 0.0f;
  };
  /// The heading of an engaged soldier travelling along `travel` (its
  /// desired velocity; `facing` when it stands) with its target along
  /// `toTarget`.
  static Heading EngagedHeading(eng::Vec3 travel, eng::Vec3 facing, eng::Vec3 toTarget, float maxSpeed,
                                float minAngleToRotateBase);

  void start() override;
  void lateUpdate() override;
  void onApplicationQuit() override { isPlaying = false; }

  void StartAdvancedCover(eng::Vec3 standDir, int faceDir);
  void EndAdvancedCover();
  void StartSprinting();
  void StopSprinting();
  bool isSprinting() const { return sprinting; }
  void SetEngaging();
  void SetDisengage();
  void PlayFiringAnimation();
  void PlayReloadAnimation();
  void StartMelee();
  void PlayDodgingAnimation(bool dodgeRight);
  void PlayStaggerAnimation();
  void PlayGrenadeAnimation();
  void playHitDamageAnimation();
  void StartRot() { currentlyRotating = true; }
  void StopRot() { currentlyRotating = false; }
  /// Scripted object use: faces `dir`, holds still 0.25 s, applies the
  /// object's effect, plays `transitionName` (when the animator has it) for
  /// `timeToWait` s, then ends the use.
  void DynamicObjectAnimation(const std::string& transitionName, eng::Vec3 dir, DynamicObject* dynamicObjectScript,
                              float timeToWait);
  /// Carries the soldier over a link to `lerPos` facing `dir` with the
  /// trigger `transitionName` ("Leap", "Vault"); `onLink` clears when the
  /// animation is over.
  void Parkour(eng::Vec3 dir, const std::string& transitionName, eng::Vec3 lerPos);
  /// One frame of the parkour blend.
  void LerpPos();

 private:
  eng::Routine Melee();
  eng::Routine UseDynamicObject(std::string transitionName, eng::Vec3 dir, eng::Handle<DynamicObject> script,
                                float timeToWait);
  /// Faces `dir` (horizontally) until within maxAngleDeviation.
  bool facing(eng::Vec3 dir) const;
  void trigger(const char* name);
  void flag(const char* name, bool on);
  void ratio(const char* name, float value, float damp);
  eng::Routine ParkourAnimate(eng::Vec3 dir, std::string transitionName, float length, float tolerance);
  void AnimateAI();
  void CoverStep();
  void RotateAI();
  void turnToward(eng::Vec3 heading, bool respectPerformanceMode);
  bool ready_ = false;
  eng::Vec3 travel_{0};
};

}  // namespace Marlowen
