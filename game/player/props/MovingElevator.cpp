/*
 * Moves the elevator one step each frame between the heights of its start and pointB, turning
 * round at either end, and sends projectiles that struck it back to the pool.
 */
#include "game/player/props/MovingElevator.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "game/player/weapons/BrelObjectPool.h"

void MovingElevator::start() {
  pointA = transform().position();
  startRoutine(Ride(), "Ride");
}

eng::Routine MovingElevator::Ride() {
  while (true) {
    // Read every frame, so pointB may lie above or below the start and may itself move.
    const float top = std::max(pointA.y, pointB ? pointB->position().y : pointA.y);
    const float bottom = std::min(pointA.y, pointB ? pointB->position().y : pointA.y);
    eng::Vec3 p = transform().position();
    p.y += direction * speed * eng::Time::deltaTime() * 60.0f;
    transform().setPosition(p);
    // The direction is part of the test, so an overshoot past the top is not reversed again on the
    // next frame.
    if ((direction > 0.0f && p.y >= top) || (direction < 0.0f && p.y <= bottom)) direction = -direction;
    // An arrow sticks by its own look-ahead before its body touches: one
    // stuck in the elevator struck it.
    BrelObjectPool::RecycleProjectilesIn(gameObject());
    co_await eng::nextFrame();
  }
}

void MovingElevator::onCollisionEnter(const eng::Collision& collision) {
  if (collision.gameObject) BrelObjectPool::RecycleProjectile(*collision.gameObject);
}
