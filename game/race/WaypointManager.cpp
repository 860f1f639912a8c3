/*
 * Rebuilds its list from the world's Waypoint objects at start, dropping earlier entries.
 */
#include "game/race/WaypointManager.h"

#include "engine/core/World.h"
#include "game/boss/vehicles/Circuit.h"

void WaypointManager::start() {
  Waypoints.clear();
  for (Waypoint* w : world().findObjectsOfType<Waypoint>()) Waypoints.emplace_back(w);
}
