/*
 * Steers its object toward one child transform at a time, in child order. start looks up the
 * parent once, and fixedUpdate moves, turns and advances _targetWaypoint.
 */
#include "game/race/WaypointRider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

void WaypointRider::start() {
  if (eng::GameObject* w = world().find("Waypoints")) _waypoints = &w->transform();
}

void WaypointRider::fixedUpdate() {
  const eng::Transform* way = _waypoints.get();
  // Without the parent object, or with an index outside its children, the rider stays where it is.
  if (!way || _targetWaypoint < 0 || _targetWaypoint >= static_cast<int>(way->children().size())) return;
  const eng::Transform* target = way->children()[static_cast<size_t>(_targetWaypoint)];
  const eng::Vec3 toTarget = target->position() - transform().position();
  const eng::Vec3 direction = eng::math::normalized(toTarget);
  // Arrival means closer than 0.1, and that step advances the index without moving. At speed 3 and
  // a step of 0.02 s, for example, the rider covers 0.06, too little to jump across the arrival
  // zone.
  if (eng::math::magnitude(toTarget) < 0.1f) {
    if (_targetWaypoint + 1 >= static_cast<int>(way->children().size())) {
      world().destroy(&gameObject());
      return;
    }
    ++_targetWaypoint;
  } else {
    transform().setPosition(transform().position() + direction * movementSpeed * eng::Time::fixedDeltaTime());
  }
  // A zero direction, as when standing exactly on the target, gives no way to face, so the
  // rotation is kept.
  if (eng::math::magnitude(direction) > 0.0f)
    transform().setRotation(eng::math::slerp(transform().rotation(), eng::math::lookRotation(direction), 0.5f));
}
