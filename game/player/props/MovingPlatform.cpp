#include "game/player/props/MovingPlatform.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "game/player/weapons/BrelObjectPool.h"

void MovingPlatform::start() { startRoutine(Travel(), "Travel"); }

eng::Routine MovingPlatform::Travel() {
  while (true) {
    const eng::Transform* a = pointA.get();
    const eng::Transform* b = pointB.get();
    if (a && b) {
      const eng::Vec3 line = b->position() - a->position();
      const float length = eng::math::magnitude(line);
      if (length > 1e-4f) {
        const eng::Vec3 dir = line / length;
        eng::Vec3 p = transform().position() + dir * (direction * speed * eng::Time::deltaTime() * 60.0f);
        transform().setPosition(p);
        // How far along the line from A the platform is, 0..1.
        const float along = glm::dot(p - a->position(), dir) / length;
        if ((direction > 0.0f && along >= 1.0f) || (direction < 0.0f && along <= 0.0f)) direction = -direction;
      }
    }
    // An arrow sticks by its own look-ahead before its body touches: one
    // stuck in the platform struck it.
    BrelObjectPool::RecycleProjectilesIn(gameObject());
    co_await eng::nextFrame();
  }
}

void MovingPlatform::onCollisionEnter(const eng::Collision& collision) {
  if (collision.gameObject) BrelObjectPool::RecycleProjectile(*collision.gameObject);
}
