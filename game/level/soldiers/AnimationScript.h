#pragma once
// The soldier's body animation, as far as the brain, the gun and the
// behaviours drive it: the animated body (`myAIBodyTransform`) is detached
// from the soldier's root when it starts and follows the root's pose each
// frame while the soldier lives; the animator's parameters are set by name
// ("Engaging", "Sprinting", "AdvancedCover" bools; "Fire", "Reload",
// "Melee", "DodgeLeft", "DodgeRight", "Stagger", "Grenade" triggers), and
// whole states are played for dynamic objects and parkour links.
//
// The animator sits on the body, so its events reach the root through the
// body's AnimationEventRelay. While `currentlyRotating`, the soldier turns
// to face its target as it engages (its gun points where it shoots), else
// the way it walks. For now the class holds this much; upper-body
// aim, leaning from cover and root motion grow with the soldier animation.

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

class AnimationScript : public eng::Behaviour {
 public:
  /// The visible, animated body; detached from the root when this starts.
  eng::Handle<eng::Transform> myAIBodyTransform;
  /// The body's animator (found on the body when not set).
  eng::Handle<eng::Animator> animator;
  /// The body turns toward where the soldier goes or aims; off during
  /// dodges, staggers and grenade throws.
  bool currentlyRotating = true;
  /// A parkour link is being crossed.
  bool onLink = false;
  /// Seconds a leap or vault takes.
  float parkourTime = 0.8f;
  /// Degrees per second the soldier turns: toward its target while it
  /// engages, else toward where it walks.
  float turnSpeed = 360.0f;

  void start() override;
  void lateUpdate() override;

  void SetEngaged(bool on);
  void SetSprinting(bool on);
  void PlayFiringAnimation();
  void PlayReloadAnimation();
  void StartMelee();
  void PlayDodgingAnimation(bool right);
  void PlayStaggerAnimation();
  void PlayGrenadeAnimation();
  void StartAdvancedCover(eng::Vec3 advancedCoverDirection, eng::Vec3 faceDir);
  void EndAdvancedCover();
  /// Plays the state `anim` facing `forward`; the state's events call back
  /// "AffectDynamicObject" and "EndDynamicObjectUsage".
  void DynamicObjectAnimation(const std::string& anim, eng::Vec3 forward, float wait);
  /// Carries the soldier over a link from `start` along `dir` with the state
  /// `animString`; `onLink` clears when it lands.
  void Parkour(eng::Vec3 dir, const std::string& animString, eng::Vec3 start);

 private:
  void trigger(const char* name);
  void flag(const char* name, bool on);
  eng::Routine Leap(eng::Vec3 from, eng::Vec3 to);
  void turn();
};

/// On the animated body: hands the animator's events to the soldier's root,
/// whose components (the brain, the behaviours) own them.
class AnimationEventRelay : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> root;
  /// Relays each of these method names.
  void relay(const std::vector<std::string>& events);
};

}  // namespace Marlowen
