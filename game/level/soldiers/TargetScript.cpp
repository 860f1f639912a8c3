/*
 * Tracks which enemies a combatant has noticed and picks the one its BaseScript fights. Enemy
 * lists come in through UpdateEnemyAndAllyLists; sight checks copy enemies from there to the
 * noticed list, and ChooseTarget ranks that list and hands its pick to the brain. Two routines
 * repeat the sight check and the choice at their own intervals, and a noise can prompt an extra
 * look. The noticed targets and their last known positions are parallel lists, matched by index.
 * Without a brain the object is only a target for others.
 */
#include "game/level/soldiers/TargetScript.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/level/soldiers/BaseScript.h"
#include "game/level/soldiers/ControllerScript.h"
#include "game/level/soldiers/Sight.h"
#include "game/level/tdm/TDMManager.h"
#include "game/player/body/FPSPlayer.h"

namespace Marlowen {

// Empty references fall back to this object's own. The target point is filled before myLOSTarget
// and eyeTransform, because both default to it.
void TargetScript::awake() {
  if (!healthScriptHolder) healthScriptHolder = &gameObject();
  if (!targetObjectTransform) targetObjectTransform = &transform();
  if (!myLOSTarget) myLOSTarget = targetObjectTransform;
  if (!eyeTransform) eyeTransform = targetObjectTransform;
  if (!myAIBaseScript) myAIBaseScript = getComponent<BaseScript>();
  // The sight check measures the angle away from the eye's forward axis, so the full field is
  // halved: 120 allows 60 to either side.
  effectiveFOV = myFieldOfView / 2.0f;
  // Squared once because the sight check compares squared lengths: 50 becomes 2500. A value
  // assigned after awake must already be squared.
  maxDistToNoticeTarget *= maxDistToNoticeTarget;
  if (BaseScript* brain = myAIBaseScript.get()) brain->myTargetScript = this;
  if (ControllerScript* controller = ControllerScript::currentController.get()) {
    layerMask = controller->GetLayerMask();
    registered_ = true;
    myUniqueID = controller->AddTarget(myTeamID, targetObjectTransform.get(), this);
  } else {
    eng::Log::warning("No AI Controller Found!");
  }
}

void TargetScript::start() {
  // A combatant made before the level's registry (the player's rig in a
  // template copy) joins it once both are there.
  if (!registered_)
    if (ControllerScript* controller = ControllerScript::currentController.get()) {
      layerMask = controller->GetLayerMask();
      registered_ = true;
      myUniqueID = controller->AddTarget(myTeamID, targetObjectTransform.get(), this);
    }
  if (!myAIBaseScript) return;
  startRoutine(LOSLoop(), "LOSLoop");
  startRoutine(TargetSelectionLoop(), "TargetSelectionLoop");
}

void TargetScript::onDestroy() {
  if (isPlaying) RemoveThisTargetFromPLay();
}

// The flag is cleared before the controller is told, so a later call, such as the one from
// onDestroy, does nothing.
void TargetScript::RemoveThisTargetFromPLay() {
  if (!registered_) return;
  registered_ = false;
  if (ControllerScript* controller = ControllerScript::currentController.get())
    controller->RemoveTargetFromTargetList(myUniqueID);
}

bool TargetScript::brainOn() const {
  const BaseScript* brain = myAIBaseScript.get();
  return brain && brain->enabled();
}

// Both ends are passed on, so whatever hangs under the same topmost parent as either of them does
// not block the line.
bool TargetScript::clearLine(eng::Vec3 from, const eng::Transform& to) const {
  return !sight::blocked(from, to.position(), layerMask, {&transform(), &to});
}

void TargetScript::UpdateEnemyAndAllyLists(const std::vector<Target>& /*allies*/, const std::vector<Target>& e) {
  BaseScript* brain = myAIBaseScript.get();
  if (!brain) return;
  enemyTargets = e;
  if (enemyTargets.empty()) {
    brain->EndEngage();
    // Cleared here so that the awareness check reached through ChooseTarget does not end the same
    // engagement a second time.
    engaging = false;
  }
  // Keep only noticed enemies that are still registered.
  std::vector<Target> kept;
  std::vector<eng::Vec3> keptPositions;
  for (size_t i = 0; i < listOfCurrentlyNoticedTargets.size(); ++i) {
    const int id = listOfCurrentlyNoticedTargets[i].uniqueIdentifier;
    auto it = std::find_if(enemyTargets.begin(), enemyTargets.end(),
                           [id](const Target& t) { return t.uniqueIdentifier == id; });
    if (it == enemyTargets.end()) continue;
    kept.push_back(listOfCurrentlyNoticedTargets[i]);
    keptPositions.push_back(i < lastKnownTargetPositions.size() ? lastKnownTargetPositions[i] : eng::Vec3(0));
  }
  listOfCurrentlyNoticedTargets = std::move(kept);
  lastKnownTargetPositions = std::move(keptPositions);
  // A soldier already in a fight looks all around; an idle one notices only what is in its field
  // of view.
  CheckForLOSAwareness(engaging);
  ChooseTarget();
}

void TargetScript::CheckForLOSAwareness(bool shouldCheck360Degrees) {
  const eng::Transform* eye = eyeTransform.get();
  if (!eye) return;
  const eng::Vec3 from = eye->position();
  // Noticing may change the lists: walk a copy.
  const std::vector<Target> enemies = enemyTargets;
  for (const Target& t : enemies) {
    const eng::Transform* point = t.transform.get();
    if (!point) continue;
    const eng::Vec3 to = point->position();
    // The angle and distance tests come before the ray casts, which cost more.
    if (!shouldCheck360Degrees && eng::math::angle(eye->forward(), to - from) >= effectiveFOV) continue;
    if (eng::math::sqrMagnitude(to - from) >= maxDistToNoticeTarget) continue;
    if (!clearLine(from, *point)) continue;
    NoticeATarget(t);
  }
}

// Does nothing for an ID already in targetIDs. Otherwise the lists are filled before ChooseTarget
// reads them, and the choice is made before StartEngage, so the brain gets its target first and
// the order to fight second.
void TargetScript::NoticeATarget(const Target& t) {
  if (std::find(targetIDs.begin(), targetIDs.end(), t.uniqueIdentifier) != targetIDs.end()) return;
  const eng::Transform* point = t.transform.get();
  listOfCurrentlyNoticedTargets.push_back(t);
  lastKnownTargetPositions.push_back(point ? point->position() : eng::Vec3(0));
  targetIDs.push_back(t.uniqueIdentifier);
  ChooseTarget();
  if (!engaging) {
    if (BaseScript* brain = myAIBaseScript.get()) brain->StartEngage();
    engaging = true;
  }
}

// Starts from an empty choice each time. Outdated entries are dropped first; then visible enemies
// are ranked, with unseen ones used only if none is visible. With nothing noticed, the pick is
// random among the known enemies.
void TargetScript::ChooseTarget() {
  const eng::Transform* eye = eyeTransform.get();
  if (!eye) return;
  currentEnemyTarget = Target{};
  CheckIfWeStillHaveAwareness();

  const eng::Vec3 from = eye->position();
  const eng::Vec3 me = targetObjectTransform ? targetObjectTransform->position() : transform().position();
  float bestScore = 0.0f;
  bool visiblePicked = false;
  bool picked = false;
  for (const Target& t : listOfCurrentlyNoticedTargets) {
    const eng::Transform* point = t.transform.get();
    if (!point) continue;
    const float sqr = eng::math::sqrMagnitude(point->position() - me);
    if (clearLine(from, *point)) {
      const TargetScript* s = t.targetScript.get();
      const float priority = s ? s->targetPriority : 1.0f;
      // A priority of 0 makes a combatant the least preferred, never a
      // division by zero.
      const float score = priority > 0.0f ? sqr / priority : std::numeric_limits<float>::max();
      // The last condition lets the first visible enemy replace an unseen one whatever its score,
      // since bestScore may still hold the unseen one's plain squared distance.
      if (bestScore == 0.0f || score < bestScore || !visiblePicked) {
        currentEnemyTarget = t;
        bestScore = score;
        visiblePicked = true;
        picked = true;
      }
    } else if (!visiblePicked) {
      currentEnemyTarget = t;
      bestScore = sqr;
      picked = true;
    }
  }
  if (picked) {
    // Only a noticed enemy is called out; the random pick below is not reported to allies.
    AlertAlliesOfEnemy_Shout();
  } else if (!enemyTargets.empty()) {
    // The upper bound is exclusive: the last registered enemy is never the
    // random pick of a list longer than one.
    const int count = static_cast<int>(enemyTargets.size());
    const int i = count - 1 > 0 ? eng::Random::range(0, count - 1) : 0;
    currentEnemyTarget = enemyTargets[static_cast<size_t>(i)];
  }
  BaseScript* brain = myAIBaseScript.get();
  if (!brain) return;
  if (currentEnemyTarget.transform) {
    const TargetScript* s = currentEnemyTarget.targetScript.get();
    // The brain gets two points, the enemy's target point and its line-of-sight point. Without a
    // TargetScript the first serves as both.
    brain->SetMyTarget(currentEnemyTarget.transform.get(), s ? s->myLOSTarget.get() : currentEnemyTarget.transform.get());
  } else {
    brain->RemoveMyTarget();
  }
}

// A visible enemy has its last known position refreshed. An unseen one is dropped only when it is
// farther than distToLoseAwareness from that position: with 30, an enemy that has moved 20 behind
// a wall stays noticed.
void TargetScript::CheckIfWeStillHaveAwareness() {
  const eng::Transform* eye = eyeTransform.get();
  for (size_t i = 0; i < listOfCurrentlyNoticedTargets.size();) {
    const eng::Transform* point = listOfCurrentlyNoticedTargets[i].transform.get();
    if (eye && point && clearLine(eye->position(), *point)) {
      lastKnownTargetPositions[i] = point->position();
    } else if (point && eng::math::distance(point->position(), lastKnownTargetPositions[i]) > distToLoseAwareness) {
      listOfCurrentlyNoticedTargets.erase(listOfCurrentlyNoticedTargets.begin() + static_cast<std::ptrdiff_t>(i));
      lastKnownTargetPositions.erase(lastKnownTargetPositions.begin() + static_cast<std::ptrdiff_t>(i));
      // The next entry has moved into slot i, so the index must not advance.
      continue;
    }
    ++i;
  }
  // Losing the last noticed enemy ends the fight. Emptying targetIDs as well lets these enemies be
  // noticed again.
  if (listOfCurrentlyNoticedTargets.empty()) {
    if (engaging)
      if (BaseScript* brain = myAIBaseScript.get()) brain->EndEngage();
    engaging = false;
    lastKnownTargetPositions.clear();
    targetIDs.clear();
  }
}

// The noise is placed at the enemy and not at the shouter, so shoutDist is measured from the
// enemy.
void TargetScript::AlertAlliesOfEnemy_Shout() {
  const eng::Transform* enemy = currentEnemyTarget.transform.get();
  if (!enemy || !enemy->gameObject().activeInHierarchy()) return;
  if (ControllerScript* controller = ControllerScript::currentController.get())
    controller->CreateSound(enemy->position(), shoutDist, alliedTeamsIDs);
}

void TargetScript::HearSound(eng::Vec3 soundPos) {
  if (const TDMManager* tdm = TDMManager::Instance.get(); tdm && tdm->matchEnded) return;
  BaseScript* brain = myAIBaseScript.get();
  if (!brain || !shouldReactToNewSound || engaging) return;
  // The look around comes first, so an enemy in clear view and in range is noticed at once. The
  // brain is sent to the noise either way.
  CheckForLOSAwareness(true);
  brain->startRoutine(brain->HearSound(soundPos), "HearSound");
  brain->SetAlertSpeed();
  if (gameObject().activeInHierarchy()) startRoutine(Deafness(), "Deafness");
}

// HearSound returns early during this wait, so a burst of noises brings one reaction.
eng::Routine TargetScript::Deafness() {
  shouldReactToNewSound = false;
  co_await eng::waitSeconds(timeBetweenReactingToSounds);
  shouldReactToNewSound = true;
}

void TargetScript::WarnOfGrenade(eng::Transform* t, float d) {
  if (brainOn()) myAIBaseScript->WarnOfGrenade(t, d);
}

bool TargetScript::UseDynamicObject(eng::Transform* obj, const std::string& anim, const std::string& methodToCall,
                                    bool requireEngaging, float timeToWait) {
  if (!canAcceptDynamicObjectRequests || !myAIBaseScript) return false;
  return myAIBaseScript->SetDynamicObject(obj, anim, methodToCall, requireEngaging, timeToWait);
}

void TargetScript::ApplyDamage(float h) {
  eng::GameObject* holder = healthScriptHolder.get();
  if (!holder) return;
  // The player is damaged by a direct call; any other holder gets a message, which may go
  // unanswered.
  if (FPSPlayer* player = holder->getComponent<FPSPlayer>()) {
    player->ApplyDamage(h, nullptr, false);
    return;
  }
  holder->sendMessage("Damage", h, eng::SendOptions::DontRequireReceiver);
}

eng::Routine TargetScript::LOSLoop() {
  // The random delay keeps combatants that start together from all casting rays in the same frame.
  // The loop ends once the brain is off, and only start launches it.
  co_await eng::waitSeconds(eng::Random::value());
  while (brainOn()) {
    CheckForLOSAwareness(false);
    co_await eng::waitSeconds(timeBetweenLOSChecks);
  }
}

eng::Routine TargetScript::TargetSelectionLoop() {
  co_await eng::waitSeconds(eng::Random::value());
  while (brainOn()) {
    // The interval is chosen anew each round, so a change in engaging counts from the next wait.
    co_await eng::waitSeconds(engaging ? timeBetweenTargetChecksIfEngaging : timeBetweenTargetChecksIfNotEngaging);
    // The brain may have been switched off during the wait, and must not be given a target then.
    if (!brainOn()) break;
    ChooseTarget();
  }
}

}  // namespace Marlowen
