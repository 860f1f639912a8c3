/*
 * Keeps a camera at a fixed offset from its target, in local or world space according to
 * localAxis. start() measures the offset and lateUpdate() eases towards it, or backs away once the
 * target is gone.
 */
#include "game/level/sniper/CameraFollow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/level/sniper/BulletMove.h"

void CameraFollow::start() {
  const eng::Transform* t = target.get();
  // A custom offset also skips the copying of the bullet's target into secondTarget.
  if (isCustomOffset || !t) return;
  if (localAxis) {
    offset = transform().localPosition() - t->localPosition();
    if (const BulletMove* bullet = t->gameObject().getComponent<BulletMove>()) secondTarget = bullet->target;
  } else {
    offset = transform().position() - t->position();
  }
}

void CameraFollow::lateUpdate() {
  // The step is per frame and not scaled by frame time: at 0.1 a gap of 10 shrinks to 9, then 8.1.
  const float step = std::clamp(smoothSpeed, 0.0f, 1.0f);
  const float dt = eng::Time::deltaTime();
  const eng::Transform* t = target.get();
  if (localAxis) {
    if (t) {
      const eng::Transform* parent = t->parent();
      const eng::Transform* grandparent = parent ? parent->parent() : nullptr;
      // The result is set as a local position, which suits a camera parented to the target's
      // grandparent.
      const eng::Vec3 there = grandparent ? grandparent->inverseTransformPoint(t->position()) : t->position();
      transform().setLocalPosition(eng::math::lerp(transform().localPosition(), there + offset, step));
      transform().lookAt(t->position());
    } else {
      transform().translate(-eng::kForward * (0.5f * dt));
      if (eng::Camera* cam = gameObject().getComponentInChildren<eng::Camera>())
        cam->fieldOfView = eng::math::lerp(cam->fieldOfView, 60.0f, std::min(dt * 5.0f, 1.0f));
    }
    return;
  }
  if (t) {
    transform().setPosition(eng::math::lerp(transform().position(), t->position() + offset, step));
    transform().lookAt(t->position());
  } else {
    // Turning comes before moving, so the drift leads straight away from the point looked at.
    if (const eng::Transform* second = secondTarget.get()) transform().lookAt(second->position());
    transform().translate(-eng::kForward * (0.5f * dt));
  }
}
