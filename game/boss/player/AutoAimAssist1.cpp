/*
 * Casts a sphere along the camera's view each frame and records what it meets. AutoAimAssist1 then
 * compares the view direction with the direction to the target and passes the scaled difference to
 * MyCamera::InjectAutoAim(), which decides whether to turn the view; TankAimAssist stops at
 * recording.
 */
#include "game/boss/player/AutoAimAssist1.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/boss/player/MyCamera.h"

using namespace eng;

GameObject& AutoAimAssist1::aimObjectFor(GameObject& hit) {
  Transform& top = hit.transform().root();
  Transform* first = top.child(0);
  return first ? first->gameObject() : hit;
}

void AutoAimAssist1::update() {
  Transform* camera = mainCamera.get();
  if (!updateAim || !camera) return;
  origin = camera->position();
  direction = camera->forward();
  RaycastHit hit;
  if (!Physics::sphereCast(origin, sphereRadius, direction, hit, maxDistance, layerMask,
                           QueryTriggerInteraction::Ignore)) {
    currentHitObject.reset();
    currentHitDistance = maxDistance;
    return;
  }
  GameObject& target = aimObjectFor(hit.transform->gameObject());
  currentHitObject = &target;
  currentHitDistance = hit.distance;
  const Vec3 to = target.transform().position() - origin;
  // A target at the camera's own position has no direction, so zero stands in rather than a
  // division by zero.
  const Vec3 v = math::magnitude(to) <= 0.00001f ? kZero : math::normalized(to);
  const Vec3 d = v - direction;
  const float b = math::magnitude(d);
  const float m = MaxVectorOffset;
  if (b >= m) return;
  const Vec3 local = transform().inverseTransformDirection(d);
  // The pull is the offset as a share of m, times the share of m left over: with m = 7, local.x =
  // 0.5 and b = 0.5 it is 0.5/7 * 6.5/7, about 0.066.
  if (MyCamera* look = smoothMouseLook.get()) look->InjectAutoAim(local.x / m * (m - b) / m, local.y / m * (m - b) / m);
}

void TankAimAssist::update() {
  Transform* camera = mainCamera.get();
  if (!updateAim || !camera) return;
  origin = camera->position();
  direction = camera->forward();
  RaycastHit hit;
  if (Physics::sphereCast(origin, sphereRadius, direction, hit, maxDistance, layerMask)) {
    currentHitObject = &hit.transform->gameObject();
    currentHitDistance = hit.distance;
  } else {
    currentHitObject.reset();
    currentHitDistance = maxDistance;
  }
}
