/*
 * Runs the soldier's one-off actions, which share a pattern: the action takes aim, body rotation
 * or the agent away from normal movement, a routine or an animation times it, and KillBehaviour
 * ends it. OnEndBehaviour then puts shared state back, also when the action is cut short.
 * targetVector is the place the soldier is to head for, so actions that stay put set it to the
 * current position. Handles are fetched again after a wait, because the brain, agent or animation
 * may be gone by then.
 */
#include "game/level/soldiers/behaviours/ActionBehaviours.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshWorld.h"
#include "game/level/soldiers/AnimationScript.h"
#include "game/level/soldiers/BaseScript.h"
#include "game/level/soldiers/ControllerScript.h"
#include "game/level/soldiers/GunScript.h"
#include "game/level/soldiers/NavmeshInterface.h"
#include "game/level/soldiers/Sight.h"
#include "game/level/soldiers/TacticalNavLink.h"

namespace Marlowen {

namespace {

// The animated body can be a different transform from the behaviour's own and drift away from it
// during an animation. Directions and end positions are therefore read from the body; without one,
// the behaviour's own transform serves.
eng::Transform& bodyOf(const CustomAIBehaviour& b) {
  if (const AnimationScript* anim = b.animationScript.get())
    if (eng::Transform* body = anim->myAIBodyTransform.get()) return *body;
  return b.transform();
}

void setRotating(const CustomAIBehaviour& b, bool on) {
  if (AnimationScript* anim = b.animationScript.get()) anim->currentlyRotating = on;
}

void setAim(const CustomAIBehaviour& b, bool on) {
  if (eng::Behaviour* aim = b.rotateToAimGunScript.get()) aim->setEnabled(on);
}

}  // namespace

// --- Dodge -------------------------------------------------------------------

void Dodge::Initiate() {
  CustomAIBehaviour::Initiate();
  // Recorded here because AICycle overwrites both values on the agent; OnEndBehaviour needs the
  // old ones.
  if (const NavmeshInterface* nav = navI.get()) {
    origAcceleration = nav->GetAcceleration();
    origStoppingDistance = nav->GetStoppingDistance();
  }
  targetVector = transform().position();
}

void Dodge::AICycle() {
  BaseScript* brain = baseScript.get();
  // One dodge per run: once DoDodge is under way, further cycles must not draw a new side or
  // restart it.
  if (running_ || !brain) return;
  const bool right = eng::Random::value() < 0.5f;
  eng::Vec3 side = bodyOf(*this).right();
  side.y = 0.0f;
  // Speed times time gives the length of the step: speed 6 for 0.5 s is 3 units. The height is
  // dropped before normalizing, so a tilted body does not shorten the step.
  side = eng::math::normalized(side) * (brain->dodgingSpeed * brain->dodgingTime) * (right ? 1.0f : -1.0f);
  const eng::Vec3 from = transform().position();
  const eng::Vec3 to = from + side;
  // The check runs at the brain's clearance offset and ignores the soldier's own colliders. A
  // blocked side ends the dodge before running_ is set, so OnEndBehaviour has nothing to put back.
  if (sight::blocked(from + brain->dodgeClearHeightCheckPos, to + brain->dodgeClearHeightCheckPos, layerMask,
                     {&transform(), &bodyOf(*this)})) {
    KillBehaviour();
    return;
  }
  targetVector = to;
  running_ = true;
  if (NavmeshInterface* nav = navI.get()) {
    // With no stopping distance the agent goes the full step, and the huge acceleration brings it
    // to dodging speed almost at once, so the move fits into dodgingTime.
    nav->SetSpeed(brain->dodgingSpeed);
    nav->SetStoppingDistance(0.0f);
    nav->SetAcceleration(10000.0f);
  }
  brain->isDodging = true;
  setAim(*this, false);
  setRotating(*this, false);
  startRoutine(DoDodge(right), "DoDodge");
}

eng::Routine Dodge::DoDodge(bool right) {
  // At least one frame passes before the path is looked at, which leaves time for the new
  // targetVector to reach the agent; an earlier look could see the old path.
  do {
    co_await eng::nextFrame();
  } while (navI && navI->PathPending());
  // A side step that would lead over an off-mesh link is dropped before its animation starts.
  if (navI && navI->HaveOffMeshLinkInPath()) {
    KillBehaviour();
    co_return;
  }
  if (AnimationScript* anim = animationScript.get()) anim->PlayDodgingAnimation(right);
  const BaseScript* brain = baseScript.get();
  co_await eng::waitSeconds(brain ? brain->dodgingTime : 0.5f);
  KillBehaviour();
}

void Dodge::OnEndBehaviour() {
  BaseScript* brain = baseScript.get();
  // A dodge that never started changed nothing, and restoring would only overwrite the current aim
  // and speed.
  if (!brain || !running_) return;
  setAim(*this, true);
  setRotating(*this, true);
  if (NavmeshInterface* nav = navI.get()) {
    nav->SetAcceleration(origAcceleration);
    nav->SetStoppingDistance(origStoppingDistance);
  }
  brain->SetSpeed(brain->runSpeed);
  brain->isDodging = false;
}

// --- Stagger -----------------------------------------------------------------

void Stagger::Initiate() {
  CustomAIBehaviour::Initiate();
  BaseScript* brain = baseScript.get();
  if (!brain) return;
  eng::Vec3 back = -bodyOf(*this).forward();
  back.y = 0.0f;
  const eng::Vec3 from = transform().position();
  // Room is needed straight behind the body for minDistRequiredToStagger, tested half a unit above
  // the ground. Without it the stagger ends before the agent is switched off.
  const eng::Vec3 to = from + eng::math::normalized(back) * brain->minDistRequiredToStagger;
  if (sight::blocked(from + eng::Vec3(0, 0.5f, 0), to + eng::Vec3(0, 0.5f, 0), layerMask, {&transform(), &bodyOf(*this)})) {
    KillBehaviour();
    return;
  }
  // The soldier holds its place while the agent is off and the animation alone moves the body.
  targetVector = from;
  if (NavmeshInterface* nav = navI.get()) nav->DisableAgent();
  setAim(*this, false);
  setRotating(*this, false);
  if (AnimationScript* anim = animationScript.get()) anim->PlayStaggerAnimation();
  startRoutine(Stumble(), "Stumble");
}

eng::Routine Stagger::Stumble() {
  const BaseScript* started = baseScript.get();
  co_await eng::waitSeconds(started ? started->staggerTime : 1.5f);
  // The brain is looked up again: it may have been destroyed during the wait.
  BaseScript* brain = baseScript.get();
  if (!brain) co_return;
  if (NavmeshInterface* nav = navI.get()) nav->EnableAgent();
  setAim(*this, true);
  setRotating(*this, true);
  brain->SetSpeed(brain->runSpeed);
  brain->isStaggered = false;
  // Brings the behaviour's transform to where the animation left the body, so that movement
  // resumes from there.
  transform().setPosition(bodyOf(*this).position());
  KillBehaviour();
}

// Repeats the reset of the agent, the body rotation and the flag from Stumble, for a stagger that
// ends before its time is up. After a full stagger it sets the same values again.
void Stagger::OnEndBehaviour() {
  BaseScript* brain = baseScript.get();
  if (!brain) return;
  brain->isStaggered = false;
  if (NavmeshInterface* nav = navI.get()) nav->EnableAgent();
  setRotating(*this, true);
}

// --- ThrowGrenade ------------------------------------------------------------

void ThrowGrenade::Initiate() {
  CustomAIBehaviour::Initiate();
  startRoutine(Throw(), "Throw");
}

// Two waits split the throw: grenadeDelay until the hand lets go, then remainingAnimDelay until
// the soldier moves again. With the fallback values that is 0.25 + 0.25 = 0.5 s. Without a prefab
// the animation and both waits still run.
eng::Routine ThrowGrenade::Throw() {
  targetVector = transform().position();
  if (NavmeshInterface* nav = navI.get()) nav->DisableAgent();
  setAim(*this, false);
  setRotating(*this, false);
  if (AnimationScript* anim = animationScript.get()) anim->PlayGrenadeAnimation();
  if (const BaseScript* brain = baseScript.get(); brain && !brain->grenadePrefab.empty()) {
    eng::Transform* hand = brain->grenadeSpawn ? brain->grenadeSpawn.get() : &transform();
    // Created as a child of the hand, so it follows the throwing animation until it is released.
    grenade = world().instantiate(brain->grenadePrefab, hand->position(), hand->rotation(), hand);
  }
  co_await eng::waitSeconds(baseScript ? baseScript->grenadeDelay : 0.25f);
  if (eng::GameObject* g = grenade.get()) {
    // Detached first, keeping its place in the world; from here on the hand no longer carries it.
    // The target sent is the brain's targetPos at the moment of release, not at the start of the
    // throw.
    g->transform().setParent(nullptr, true);
    if (const BaseScript* brain = baseScript.get())
      g->sendMessage("SetTarget", brain->targetPos, eng::SendOptions::DontRequireReceiver);
    // An empty handle marks the grenade as thrown, so OnEndBehaviour leaves it alone.
    grenade = nullptr;
  }
  co_await eng::waitSeconds(baseScript ? baseScript->remainingAnimDelay : 0.25f);
  restore();
  KillBehaviour();
}

// The end of a completed throw: the agent comes back on, and the behaviour's transform is moved to
// the body, which the animation may have shifted.
void ThrowGrenade::restore() {
  BaseScript* brain = baseScript.get();
  if (!brain) return;
  if (NavmeshInterface* nav = navI.get()) nav->EnableAgent();
  setAim(*this, true);
  setRotating(*this, true);
  brain->SetSpeed(brain->runSpeed);
  brain->isStaggered = false;
  transform().setPosition(bodyOf(*this).position());
}

void ThrowGrenade::OnEndBehaviour() {
  if (BaseScript* brain = baseScript.get()) brain->isStaggered = false;
  // Still in the hand means the throw was cut short: the grenade is let go where it is and gets no
  // target.
  if (eng::GameObject* g = grenade.get()) {
    g->transform().setParent(nullptr, true);
    grenade = nullptr;
  }
  // Ended early (the soldier died mid-throw): the agent must not stay off.
  if (NavmeshInterface* nav = navI.get()) nav->EnableAgent();
  setRotating(*this, true);
}

// --- Parkour -----------------------------------------------------------------

void Parkour::Initiate() {
  CustomAIBehaviour::Initiate();
  // Read before the aim is switched off, so the end turns it on again only if it was on before the
  // crossing.
  const eng::Behaviour* aim = rotateToAimGunScript.get();
  aimWasOn = aim && aim->enabled();
  setAim(*this, false);
  targetVector = transform().position();
  const ControllerScript* controller = ControllerScript::currentController.get();
  // With no link near, started_ stays false and EachFrame ends the behaviour on its next call.
  if (!controller || !controller->GetClosestParkourLink(transform().position(), link)) return;
  TacticalNavLink* l = link.get();
  AnimationScript* anim = animationScript.get();
  if (!anim) return;
  // A link without a destination transform uses its own position, which makes the displacement
  // passed to the animation zero.
  const eng::Vec3 dest = l->destTransform ? l->destTransform->position() : l->position;
  // Held at the far end: a cycle between the landing and the behaviour's end
  // must not send the soldier back over the link.
  targetVector = dest;
  anim->Parkour(dest - l->position, l->animString, dest);
  started_ = true;
}

void Parkour::EachFrame() {
  const AnimationScript* anim = animationScript.get();
  // Nothing to cross (no link, no animation): hand back at once.
  if (!started_ || !anim || !anim->onLink) KillBehaviour();
}

void Parkour::OnEndBehaviour() {
  BaseScript* brain = baseScript.get();
  if (!brain) return;
  // Only a crossing that began has a link to complete. The transform takes over the body's
  // position and rotation, since the animation carried the body to the far side.
  if (started_) {
    if (NavmeshInterface* nav = navI.get()) nav->CompleteOffMeshLink();
    const eng::Transform& body = bodyOf(*this);
    transform().setPositionAndRotation(body.position(), body.rotation());
  }
  // Cleared whether or not a crossing began, or the brain would go on counting the soldier as in
  // parkour.
  brain->inParkour = false;
  if (aimWasOn) setAim(*this, true);
}

// --- RunAwayFromGrenade --------------------------------------------------------

void RunAwayFromGrenade::Initiate() {
  CustomAIBehaviour::Initiate();
  const BaseScript* brain = baseScript.get();
  targetVector = transform().position();
  const eng::Transform* grenade = brain ? brain->transformToRunFrom.get() : nullptr;
  if (!grenade) return;
  const float d = brain->distToRunFromGrenades;
  const eng::Vec3 p = grenade->position() +
                      eng::Vec3((eng::Random::value() - 0.5f) * d, 0.0f, (eng::Random::value() - 0.5f) * d);
  const eng::NavMeshWorld* nav = world().findSystem<eng::NavMeshWorld>();
  eng::NavHit hit;
  if (nav && nav->samplePosition(p, d, hit)) {
    targetVector = hit.position;
    return;
  }
  // No navigable point near the draw: straight away from the grenade.
  eng::Vec3 away = transform().position() - grenade->position();
  away.y = 0.0f;
  const eng::Vec3 flee = transform().position() + eng::math::normalized(away) * d;
  if (nav && nav->samplePosition(flee, d, hit)) targetVector = hit.position;
}

void RunAwayFromGrenade::AICycle() {
  const BaseScript* brain = baseScript.get();
  const NavmeshInterface* nav = navI.get();
  // A short remaining distance is not proof of arrival, as it can read 0 while there is no path.
  // Then the soldier's own distance to targetVector must also be under 1.
  const bool there = nav && !nav->PathPending() && nav->GetRemainingDistance() < 1.0f &&
                     (nav->HasPath() || eng::math::distance(transform().position(), targetVector) < 1.0f);
  // A vanished grenade ends the run as well, as does a timer below zero.
  if (timeToGiveUp < 0.0f || !brain || !brain->transformToRunFrom || there) {
    KillBehaviour();
    return;
  }
  timeToGiveUp -= eng::Time::deltaTime();
}

// --- DynamicObject ------------------------------------------------------------

DynamicObject::DynamicObject() {
  // Registered by name for the use animation, which receives this behaviour in AICycle.
  method("AffectDynamicObject", [this] { AffectDynamicObject(); });
  method("EndDynamicObjectUsage", [this] { EndDynamicObjectUsage(); });
}

// Must run before the first AICycle: with no object set, that cycle ends the behaviour at once.
// Clearing usingDynamicObject puts it into the approach phase, and the zero stopping distance lets
// the agent walk right up to the object.
void DynamicObject::StartDynamicObject(eng::Transform* obj, const std::string& anim, const std::string& method,
                                       float wait) {
  dynamicObjectTransform = obj;
  animationName = anim;
  methodName = method;
  timeToWait = wait;
  if (NavmeshInterface* nav = navI.get()) nav->SetStoppingDistance(0.0f);
  if (BaseScript* brain = baseScript.get()) brain->usingDynamicObject = false;
  targetVector = obj ? obj->position() : transform().position();
}

void DynamicObject::AICycle() {
  BaseScript* brain = baseScript.get();
  const eng::Transform* obj = dynamicObjectTransform.get();
  if (!brain || !obj) {
    KillBehaviour();
    return;
  }
  // While approaching, the goal is refreshed each cycle, so a moving object is followed. Once use
  // has begun, the cycles only count down and the animation's callbacks lead on.
  if (!brain->usingDynamicObject) {
    targetVector = obj->position();
    const NavmeshInterface* nav = navI.get();
    // Arrival counts only after the counter drops below zero: starting at 5, six cycles pass and
    // the seventh sees -1. Until then ReachedDestination might still answer for the previous path.
    if (framesUntilCanReachObject < 0 && nav && nav->ReachedDestination()) {
      brain->SetSpeed(0.0f);
      setAim(*this, false);
      if (GunScript* gun = gunScript.get()) gun->SetCanCurrentlyFire(false);
      if (AnimationScript* anim = animationScript.get())
        anim->DynamicObjectAnimation(animationName, obj->forward(), this, timeToWait);
      // Keeps later cycles from starting the animation again, and tells OnEndBehaviour that there
      // is a use to undo.
      brain->usingDynamicObject = true;
    }
  }
  --framesUntilCanReachObject;
}

void DynamicObject::AffectDynamicObject() {
  if (eng::Transform* obj = dynamicObjectTransform.get())
    obj->gameObject().sendMessage(methodName, {}, eng::SendOptions::DontRequireReceiver);
}

void DynamicObject::EndDynamicObjectUsage() {
  BaseScript* brain = baseScript.get();
  if (!brain) return;
  brain->SetProperSpeed();
  brain->SetOrigStoppingDistance();
  // Cleared before KillBehaviour, so OnEndBehaviour finds the use already finished and does not
  // undo it twice.
  brain->usingDynamicObject = false;
  if (GunScript* gun = gunScript.get()) gun->SetCanCurrentlyFire(true);
  dynamicObjectTransform = nullptr;
  KillBehaviour();
}

// Covers a use that was interrupted before its closing callback: the gun may fire again and the
// stopping distance returns.
void DynamicObject::OnEndBehaviour() {
  BaseScript* brain = baseScript.get();
  if (!brain || !brain->usingDynamicObject) return;
  brain->usingDynamicObject = false;
  brain->SetOrigStoppingDistance();
  if (GunScript* gun = gunScript.get()) gun->SetCanCurrentlyFire(true);
}

}  // namespace Marlowen
