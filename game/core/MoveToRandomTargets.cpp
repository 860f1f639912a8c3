/*
 * A routine chooses the target at random intervals while update() eases toward it; `randomTarget`
 * is all they share.
 */
#include "game/core/MoveToRandomTargets.h"

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void MoveToRandomTargets::start() { startRoutine(pickTargets(), "pickTargets"); }

eng::Routine MoveToRandomTargets::pickTargets() {
  for (;;) {
    co_await eng::waitSeconds(eng::Random::range(0.5f, 1.0f));
    // An empty list keeps the current target, and the wait above still runs on each pass.
    if (randomTargetArray.empty()) continue;
    randomTarget = randomTargetArray[static_cast<size_t>(eng::Random::range(0, static_cast<int>(randomTargetArray.size())))];
  }
}

void MoveToRandomTargets::update() {
  const eng::Transform* target = randomTarget.get();
  if (!target) return;
  // A frame of 0.02 s closes a fifth of the gap; the clamp stops frames over 0.1 s from
  // overshooting.
  const float t = eng::math::clamp(eng::Time::deltaTime() * 10.0f, 0.0f, 1.0f);
  transform().setPosition(glm::mix(transform().position(), target->position(), t));
}
