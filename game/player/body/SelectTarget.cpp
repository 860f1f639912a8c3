/*
 * Scores the registered aim points by how well they line up with this object's forward and hands
 * the best one to the LookAtEnemy on the same object. Nothing is chosen while an ad shows or the
 * assist is off.
 */
#include "game/player/body/SelectTarget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/core/AdsAdopter.h"
#include "game/player/body/AimAssistTarget.h"
#include "game/player/body/LookAtEnemy.h"

using namespace eng;

void SelectTarget::start() { enemies.clear(); }

void SelectTarget::update() {
  if (AdsAdopter::adDisplaying || !LookAtEnemy::AimAssist) return;
  // Must come before the loop below, which dereferences each handle without a test.
  std::erase_if(enemies, [](const Handle<Transform>& e) { return !e; });
  if (enemies.empty()) {
    target.reset();
    return;
  }

  const Vec3 here = transform().position();
  const Vec3 forward = transform().forward();
  enemiesNearToFocus.clear();
  enemiesAngles.clear();
  for (const Handle<Transform>& e : enemies) {
    const Vec3 offset = e->position() - here;
    const float length = math::magnitude(offset);
    // With unit vectors the dot product is the cosine: the default limit of 0.9 admits points up
    // to about 26 degrees off forward. A point at this very position scores 0.
    const Vec3 toPoint = length > 0.00001f ? offset / length : kZero;
    direction = glm::dot(toPoint, forward);
    if (direction >= AimDirection) {
      enemiesNearToFocus.push_back(e);
      enemiesAngles.push_back(direction);
    }
  }

  LookAtEnemy* assist = getComponent<LookAtEnemy>();
  if (enemiesNearToFocus.empty()) {
    if (target) {
      target.reset();
      if (assist) assist->enemy.reset();
    }
    return;
  }
  // The largest dot product wins; the first registered on ties.
  size_t best = 0;
  for (size_t i = 1; i < enemiesAngles.size(); ++i)
    if (enemiesAngles[i] > enemiesAngles[best]) best = i;
  smallestAngle = enemiesAngles[best];
  target = enemiesNearToFocus[best];
  if (assist) {
    assist->enemy = &target->gameObject();
    const AimAssistTarget* point = target->gameObject().getComponent<AimAssistTarget>();
    // Head points get pitch and yaw assist; a point without an AimAssistTarget counts as a body
    // point.
    assist->horizontalAssist = !(point && point->isHead);
  }
}
