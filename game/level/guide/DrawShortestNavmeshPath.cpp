/*
 * Refreshes a stored path whenever more than a second of frame time has built up, and copies its
 * corners to the line each frame; without a mesh, a target or a route the line is empty.
 */
#include "game/level/guide/DrawShortestNavmeshPath.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"

void DrawShortestNavmeshPath::start() {
  path = eng::NavPath{};
  elapsed = 0.0f;
}

void DrawShortestNavmeshPath::update() {
  elapsed += eng::Time::deltaTime();
  if (elapsed > 1.0f) {
    // Keeps the overshoot: at 1.02 s, 0.02 s counts towards the next interval.
    elapsed -= 1.0f;
    path = eng::NavPath{};
    const eng::NavMeshWorld* nav = world().findSystem<eng::NavMeshWorld>();
    if (const eng::Transform* t = target.get(); nav && t && !nav->calculatePath(transform().position(), t->position(), path))
      path = eng::NavPath{};
  }
  eng::LineRenderer* l = line.get();
  if (!l) return;
  l->setPositionCount(static_cast<int>(path.corners.size()));
  for (size_t i = 0; i < path.corners.size(); ++i) l->setPosition(static_cast<int>(i), path.corners[i]);
}
