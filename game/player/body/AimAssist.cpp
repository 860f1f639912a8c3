/*
 * Steers the main camera through one raycast per frame, doing nothing while an ad is displayed or
 * when the camera or aim point is absent.
 */
#include "game/player/body/AimAssist.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/AdsAdopter.h"
#include "game/level/soldiers/HitBox.h"

using namespace eng;

void AimAssist::update() {
  if (AdsAdopter::adDisplaying) return;
  Camera* cam = Camera::main();
  const Transform* point = aimPoint.get();
  if (!cam || !point) return;
  const Ray ray = cam->viewportPointToRay(point->position());
  RaycastHit hit;
  if (!Physics::raycast(ray.origin, ray.direction, hit, 1000.0f, rayMask)) return;
  // Aims at the hit box's own position, not where the ray met it.
  if (hit.collider && hit.collider->getComponent<Marlowen::HitBox>())
    cam->transform().lookAt(hit.collider->transform().position());
}
