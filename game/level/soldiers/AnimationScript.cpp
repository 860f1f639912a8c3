#include "game/level/soldiers/AnimationScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/core/AdsAdopter.h"
#include "game/level/soldiers/BaseScript.h"

namespace Marlowen {

void AnimationScript::start() {
  eng::Transform* body = myAIBodyTransform.get();
  if (!body) return;
  if (!animator) animator = body->gameObject().getComponentInChildren<eng::Animator>();
  // The body moves on its own (ragdoll, root motion): it is nobody's child.
  body->setParent(nullptr, true);
}

void AnimationScript::turn() {
  const BaseScript* brain = getComponent<BaseScript>();
  eng::Vec3 dir(0);
  if (brain && brain->engaging && brain->targetTransform) {
    dir = brain->targetTransform->position() - transform().position();
  } else if (const eng::NavMeshAgent* agent = getComponent<eng::NavMeshAgent>()) {
    dir = agent->velocity();
  }
  dir.y = 0.0f;
  if (eng::math::sqrMagnitude(dir) < 1e-4f) return;
  const eng::Quat want = eng::math::lookRotation(eng::math::normalized(dir));
  transform().setRotation(eng::math::rotateTowards(transform().rotation(), want, turnSpeed * eng::Time::deltaTime()));
}

void AnimationScript::lateUpdate() {
  if (AdsAdopter::adDisplaying || onLink) return;
  if (currentlyRotating) turn();
  if (eng::Transform* body = myAIBodyTransform.get())
    body->setPositionAndRotation(transform().position(), transform().rotation());
}

void AnimationScript::trigger(const char* name) {
  if (eng::Animator* a = animator.get(); a && a->hasParameter(name)) a->setTrigger(name);
}

void AnimationScript::flag(const char* name, bool on) {
  if (eng::Animator* a = animator.get(); a && a->hasParameter(name)) a->setBool(name, on);
}

void AnimationScript::SetEngaged(bool on) { flag("Engaging", on); }
void AnimationScript::SetSprinting(bool on) { flag("Sprinting", on); }
void AnimationScript::PlayFiringAnimation() { trigger("Fire"); }
void AnimationScript::PlayReloadAnimation() { trigger("Reload"); }
void AnimationScript::StartMelee() { trigger("Melee"); }
void AnimationScript::PlayDodgingAnimation(bool right) { trigger(right ? "DodgeRight" : "DodgeLeft"); }
void AnimationScript::PlayStaggerAnimation() { trigger("Stagger"); }
void AnimationScript::PlayGrenadeAnimation() { trigger("Grenade"); }

void AnimationScript::StartAdvancedCover(eng::Vec3 /*advancedCoverDirection*/, eng::Vec3 faceDir) {
  flag("AdvancedCover", true);
  if (eng::math::sqrMagnitude(faceDir) > 1e-6f) transform().setForward(faceDir);
}

void AnimationScript::EndAdvancedCover() { flag("AdvancedCover", false); }

void AnimationScript::DynamicObjectAnimation(const std::string& anim, eng::Vec3 forward, float /*wait*/) {
  if (eng::math::sqrMagnitude(forward) > 1e-6f) transform().setForward(eng::Vec3(forward.x, 0, forward.z));
  if (eng::Animator* a = animator.get(); a && a->hasState(0, anim)) a->crossFade(anim, 0.1f);
}

void AnimationScript::Parkour(eng::Vec3 dir, const std::string& animString, eng::Vec3 start) {
  onLink = true;
  if (eng::Animator* a = animator.get(); a && a->hasState(0, animString)) a->crossFade(animString, 0.1f);
  startRoutine(Leap(start, start + dir), "Leap");
}

eng::Routine AnimationScript::Leap(eng::Vec3 from, eng::Vec3 to) {
  float t = 0.0f;
  while (t < parkourTime) {
    co_await eng::nextFrame();
    t += eng::Time::deltaTime();
    if (eng::Transform* body = myAIBodyTransform.get())
      body->setPosition(eng::math::lerp(from, to, parkourTime > 0.0f ? t / parkourTime : 1.0f));
  }
  onLink = false;
}

void AnimationEventRelay::relay(const std::vector<std::string>& events) {
  for (const std::string& name : events)
    method(name, [this, name](const eng::Arg& a) {
      if (eng::GameObject* r = root.get()) r->sendMessage(name, a, eng::SendOptions::DontRequireReceiver);
    });
}

}  // namespace Marlowen
