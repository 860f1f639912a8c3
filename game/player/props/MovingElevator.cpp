#include "game/player/props/MovingElevator.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void MovingElevator::start() {
  pointA = transform().position();
  startRoutine(Ride(), "Ride");
}

eng::Routine MovingElevator::Ride() {
  while (true) {
    const float top = std::max(pointA.y, pointB ? pointB->position().y : pointA.y);
    const float bottom = std::min(pointA.y, pointB ? pointB->position().y : pointA.y);
    eng::Vec3 p = transform().position();
    p.y += direction * speed * eng::Time::deltaTime() * 60.0f;
    transform().setPosition(p);
    if ((direction > 0.0f && p.y >= top) || (direction < 0.0f && p.y <= bottom)) direction = -direction;
    co_await eng::nextFrame();
  }
}
