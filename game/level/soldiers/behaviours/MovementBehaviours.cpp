/*
 * Chooses where a soldier walks: each cycle a behaviour writes targetVector from data on the
 * brain, such as the key transform, the target, patrol nodes or the last noise, and does not move
 * the soldier itself. A cycle that leaves targetVector alone keeps the previous goal. The sound
 * investigation and the flanking end themselves through KillBehaviour; the others go on until
 * something else replaces them.
 */
#include "game/level/soldiers/behaviours/MovementBehaviours.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/level/soldiers/BaseScript.h"
#include "game/level/soldiers/NavmeshInterface.h"
#include "game/level/soldiers/Sight.h"

namespace Marlowen {

namespace {
eng::Vec3 here(const CustomAIBehaviour& b) { return b.myTransform ? b.myTransform->position() : b.transform().position(); }
}  // namespace

void ChargeTarget::AICycle() {
  BaseScript* brain = baseScript.get();
  if (!brain) return;
  // A key transform overrides the enemy: the soldier goes there even with a target in view.
  if (const eng::Transform* key = brain->keyTransform.get()) {
    targetVector = key->position();
    return;
  }
  const eng::Transform* target = brain->targetTransform.get();
  if (!target) {
    targetVector = here(*this);
    return;
  }
  const eng::Vec3 to = target->position();
  // Plain distance against the brain's unsquared value: with 5, a target 6 units away is
  // approached, and one 4 units away only if something blocks the view from the eyes.
  const bool far = eng::math::distance(here(*this), to) > brain->minDistToTargetIfNotInCover;
  const bool hidden = sight::blocked(brain->GetEyePos(), to, layerMask, {&transform(), target});
  targetVector = far || hidden ? to : here(*this);
}

void Search::Initiate() {
  CustomAIBehaviour::Initiate();
  if (const BaseScript* brain = baseScript.get()) radiusToCallOffSearch = brain->radiusToCallOffSearch;
}

void Search::AICycle() {
  const BaseScript* brain = baseScript.get();
  const eng::Transform* target = brain ? brain->targetTransform.get() : nullptr;
  if (!target) {
    targetVector = here(*this);
    return;
  }
  const NavmeshInterface* nav = navI.get();
  // The goal is renewed only near the end of the current path, so the soldier walks to where the
  // target was at the last renewal instead of tracking it live. Before a first path the distance
  // reads 0, which lets the first cycle set a goal.
  if (nav && nav->GetRemainingDistance() < radiusToCallOffSearch) targetVector = target->position();
}

void Patrol::AICycle() {
  const BaseScript* brain = baseScript.get();
  if (!brain) return;
  const auto& nodes = brain->patrolNodes;
  if (nodes.empty()) {
    eng::Log::error(
        "No patrol nodes set!  Please set the array in the inspector, via script, or change the AI's non-engaging "
        "behavior");
    return;
  }
  // The node list may have become shorter since the last cycle; starting over keeps the index in
  // range.
  if (currentPatrolIndex >= static_cast<int>(nodes.size())) currentPatrolIndex = 0;
  const eng::Transform* node = nodes[static_cast<size_t>(currentPatrolIndex)].get();
  if (!node) return;
  if (eng::math::distance(here(*this), node->position()) < brain->closeEnoughToPatrolNodeDist) {
    // Wraps round to the first node: with three nodes, index 2 gives (2 + 1) % 3 = 0.
    currentPatrolIndex = (currentPatrolIndex + 1) % static_cast<int>(nodes.size());
    node = nodes[static_cast<size_t>(currentPatrolIndex)].get();
  }
  // The next node may be an empty handle; the old goal then stays.
  if (node) targetVector = node->position();
}

void Wander::AICycle() {
  const BaseScript* brain = baseScript.get();
  if (!brain) return;
  // Alternates between two states: draw a point, then wait until the agent is close to it.
  // Returning right after the draw keeps the remaining distance of the old path from counting as
  // arrival at the new point.
  if (!haveCurrentWanderPoint) {
    const eng::Transform* key = brain->keyTransform.get();
    // With a key transform the soldier roams around that place; without one each draw starts from
    // where it stands, so it can drift away over time.
    const eng::Vec3 centre = key ? key->position() : here(*this);
    const float d = brain->GetWanderDiameter();
    const float u1 = eng::Random::value();
    const float u2 = eng::Random::value();
    // The point lies in a square of side d around the centre: with d = 10, each axis is off by -5
    // to 5. The height stays that of the centre.
    targetVector = centre + eng::Vec3((u1 - 0.5f) * d, 0.0f, (u2 - 0.5f) * d);
    haveCurrentWanderPoint = true;
    return;
  }
  const NavmeshInterface* nav = navI.get();
  if (nav && !nav->PathPending() && nav->GetRemainingDistance() < brain->GetDistToChooseNewWanderPoint())
    haveCurrentWanderPoint = false;
}

void MoveToTransform::AICycle() {
  const BaseScript* brain = baseScript.get();
  if (const eng::Transform* key = brain ? brain->keyTransform.get() : nullptr) targetVector = key->position();
}

void InvestigateSound::Initiate() {
  CustomAIBehaviour::Initiate();
  if (const BaseScript* brain = baseScript.get()) radiusToCallOffSearch = brain->radiusToCallOffSearch;
  // Gives the behaviour a goal before its first cycle.
  if (const BaseScript* brain = baseScript.get()) targetVector = brain->lastHeardNoisePos;
}

void InvestigateSound::AICycle() {
  const BaseScript* brain = baseScript.get();
  const NavmeshInterface* nav = navI.get();
  if (!brain) return;
  // Before the first path is planned the agent's remaining distance reads 0:
  // without a path, the soldier's own distance to the sound decides.
  const bool there = nav && !nav->PathPending() && nav->GetRemainingDistance() < radiusToCallOffSearch &&
                     (nav->HasPath() || eng::math::distance(here(*this), brain->lastHeardNoisePos) < radiusToCallOffSearch);
  // Engaging an enemy also ends the investigation, even far from the sound.
  if (there || brain->engaging) {
    KillBehaviour();
    return;
  }
  // Read again each cycle, so a newer noise redirects the soldier on the way.
  targetVector = brain->lastHeardNoisePos;
}

void SuppressBehaviour::AICycle() {
  if (const eng::Transform* t = suppressPos.get()) targetVector = t->position();
}

// Goes through the positions once, in order, and ends after the last instead of wrapping round as
// Patrol does.
void FlankBehaviour::AICycle() {
  const BaseScript* brain = baseScript.get();
  if (!brain) return;
  if (flankPositions.empty()) {
    eng::Log::error("No Flank nodes set!  Please set the array in the inspector");
    return;
  }
  // Keeps the lookup below in range if a cycle still comes after the last position or the list has
  // shrunk.
  if (currentIndex >= static_cast<int>(flankPositions.size())) {
    KillBehaviour();
    return;
  }
  const eng::Transform* node = flankPositions[static_cast<size_t>(currentIndex)].get();
  // An empty entry counts as reached and is passed over, one per cycle, so a missing position does
  // not hold up the flank.
  if (!node || eng::math::distance(here(*this), node->position()) < brain->closeEnoughToPatrolNodeDist) {
    ++currentIndex;
    if (currentIndex >= static_cast<int>(flankPositions.size())) {
      KillBehaviour();
      return;
    }
    node = flankPositions[static_cast<size_t>(currentIndex)].get();
  }
  if (node) targetVector = node->position();
}

}  // namespace Marlowen
