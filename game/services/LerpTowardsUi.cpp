/*
 * Moves its object toward a target by a step scaled to frame time, then destroys it on arrival;
 * without a target it stays where it is.
 */
#include "game/services/LerpTowardsUi.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

void LerpTowardsUi::update() {
  eng::Transform* to = target.get();
  if (!to) return;
  const eng::Vec3 goal = to->position();
  const eng::Vec3 here = transform().position();
  const eng::Vec3 gap = goal - here;
  const float distance = glm::length(gap);
  const float step = speed * world().time().deltaTime;
  // At speed 500 and a 0.02 s frame the step is 10, a tenth of a gap of 100. A step that reaches
  // the goal lands on it exactly, which prevents overshoot and also avoids dividing by a zero
  // distance.
  transform().setPosition(step >= distance ? goal : here + gap * (step / distance));
  if (glm::length(goal - transform().position()) < kArrivalDistance) world().destroy(&gameObject());
}
