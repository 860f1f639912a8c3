/*
 * Closes a share of the gap to a parent's centre or a target's position in each update, so the
 * glide slows as it nears; setTarget picks which by re-parenting or by storing the handle.
 */
#include "game/menus/StickWithItUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

constexpr float kSnapDistance = 0.1f;
constexpr float kGlideRate = 20.0f;

}  // namespace

void StickWithItUI::setTarget(eng::Transform* t) {
  if (!t) return;
  if (setChild) {
    transform().setParent(t, true);
    transform().setLocalScale({1, 1, 1});
    // Drawn behind the item's other children.
    transform().setAsFirstSibling();
  } else {
    target = t;
  }
}

void StickWithItUI::update() {
  // At 60 frames per second this is a third of the way; from 0.05 s a frame on, the cap of 1 stops
  // an overshoot.
  const float step = std::min(1.0f, kGlideRate * world().time().deltaTime);
  eng::Transform& me = transform();
  if (setChild) {
    const eng::Vec3 p = me.localPosition();
    if (glm::length(p) > kSnapDistance)
      me.setLocalPosition(p - p * step);
    else if (p != eng::Vec3(0))
      me.setLocalPosition(eng::Vec3(0));
    return;
  }
  eng::Transform* t = target.get();
  if (!t) return;
  const eng::Vec3 p = me.position();
  const eng::Vec3 goal = t->position();
  if (glm::length(goal - p) > kSnapDistance)
    me.setPosition(p + (goal - p) * step);
  else if (p != goal)
    me.setPosition(goal);
}
