/*
 * Answers whether a spawn point has a clear line to the player by casting one ray from it.
 */
#include "game/level/waves/PlayerVisibilityCalculator.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/level/waves/EnemySpawner.h"

bool PlayerVisibilityCalculator::checkPlayerVisibility() {
  const eng::Transform* player = EnemySpawner::playerTransform();
  if (!player) return false;
  eng::Transform& point = transform();
  // The turn must come before the cast, because forward() gives the ray its direction.
  point.lookAt(player->position());
  eng::RaycastHit hit;
  if (eng::Physics::raycast(point.position(), point.forward(), hit, eng::Physics::kInfinity, layermask))
    isPlayerVisible = hit.collider && hit.collider->gameObject().tag == "Player";
  return isPlayerVisible;
}
