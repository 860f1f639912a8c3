/*
 * Wraps a navigation agent so callers need not check whether it exists or is enabled. Initialize
 * binds the object and its agent, and update then measures the object's real velocity from its
 * positions. Apart from the enable switches, access to the agent goes through live(), so without a
 * usable agent commands do nothing and queries answer false or zero.
 */
#include "game/level/soldiers/NavmeshInterface.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"

namespace Marlowen {

// A disabled agent counts as absent. Values set during that time are dropped, not kept for later,
// so callers must set them again after EnableAgent.
eng::NavMeshAgent* NavmeshInterface::live() const {
  eng::NavMeshAgent* a = agent.get();
  return a && a->enabled() ? a : nullptr;
}

void NavmeshInterface::Initialize(eng::GameObject& gameObj) {
  myTransform = &gameObj.transform();
  // Starting from the current position keeps the first measured velocity from including a jump
  // from the origin.
  lastPos = gameObj.transform().position();
  agent = gameObj.getComponent<eng::NavMeshAgent>();
  if (!agent) eng::Log::info("No Agent Found!");
}

void NavmeshInterface::update() {
  const eng::Transform* t = myTransform.get();
  const float dt = eng::Time::deltaTime();
  // A frame with no elapsed time is skipped to avoid dividing by zero. lastPos stays as it was, so
  // any movement counts in the next measured frame.
  if (!t || dt <= 0.0f) return;
  // Velocity comes from actual displacement, so it includes movement not made by the agent: 0.1
  // units in 0.02 s gives 5 units per second.
  returnVel = (t->position() - lastPos) / dt;
  lastPos = t->position();
}

void NavmeshInterface::SetDestination(eng::Vec3 v) {
  if (eng::NavMeshAgent* a = live()) a->setDestination(v);
}

bool NavmeshInterface::ReachedDestination() const {
  const eng::NavMeshAgent* a = live();
  if (!a) return false;
  const float left = a->remainingDistance();
  // A distance that is not finite is no arrival, and neither is a short one while a new path is
  // still being computed, since it may not describe the new destination.
  return std::isfinite(left) && left <= a->stoppingDistance && !a->pathPending();
}

bool NavmeshInterface::PathPartial() const {
  const eng::NavMeshAgent* a = live();
  return a && a->pathStatus() == eng::PathStatus::Partial;
}

eng::Vec3 NavmeshInterface::GetDesiredVelocity() const {
  const eng::NavMeshAgent* a = live();
  return a ? a->desiredVelocity() : eng::Vec3(0);
}

bool NavmeshInterface::PathPending() const {
  const eng::NavMeshAgent* a = live();
  return a && a->pathPending();
}

bool NavmeshInterface::HasPath() const {
  const eng::NavMeshAgent* a = live();
  return a && a->hasPath();
}

// Returns an empty list when the world has no navigation system or no mesh is loaded, so callers
// must handle having no vertices.
std::vector<eng::Vec3> NavmeshInterface::GetNavmeshVertices() const {
  const eng::NavMeshWorld* nav = world().findSystem<eng::NavMeshWorld>();
  if (!nav || !nav->hasMesh()) return {};
  return nav->triangulation().vertices;
}

void NavmeshInterface::SetSpeed(float f) {
  if (eng::NavMeshAgent* a = live()) a->speed = f;
}

float NavmeshInterface::GetSpeed() const {
  const eng::NavMeshAgent* a = live();
  return a ? a->speed : 0.0f;
}

void NavmeshInterface::SetAcceleration(float f) {
  if (eng::NavMeshAgent* a = live()) a->acceleration = f;
}

float NavmeshInterface::GetAcceleration() const {
  const eng::NavMeshAgent* a = live();
  return a ? a->acceleration : 0.0f;
}

void NavmeshInterface::SetStoppingDistance(float f) {
  if (eng::NavMeshAgent* a = live()) a->stoppingDistance = f;
}

float NavmeshInterface::GetStoppingDistance() const {
  const eng::NavMeshAgent* a = live();
  return a ? a->stoppingDistance : 0.0f;
}

float NavmeshInterface::GetRemainingDistance() const {
  const eng::NavMeshAgent* a = live();
  // Zero here can also mean that no agent is usable. ReachedDestination tells the two apart, as it
  // answers false without one.
  return a ? a->remainingDistance() : 0.0f;
}

bool NavmeshInterface::OnNavmeshLink() const {
  const eng::NavMeshAgent* a = live();
  return a && a->isOnOffMeshLink();
}

void NavmeshInterface::CompleteOffMeshLink() {
  if (eng::NavMeshAgent* a = live()) a->completeOffMeshLink();
}

void NavmeshInterface::DisableAgent() {
  // Both switches use the agent handle directly, because live() hides a disabled agent and
  // EnableAgent could then never turn it back on.
  if (eng::NavMeshAgent* a = agent.get()) a->setEnabled(false);
}

void NavmeshInterface::EnableAgent() {
  if (eng::NavMeshAgent* a = agent.get()) a->setEnabled(true);
}

// Asks about the path as a whole, whereas OnNavmeshLink is about the agent standing on a link now.
bool NavmeshInterface::HaveOffMeshLinkInPath() const {
  const eng::NavMeshAgent* a = live();
  return a && a->pathHasOffMeshLink();
}

}  // namespace Marlowen
