#pragma once
// Collects the scene's waypoint markers when it starts; nothing reads the
// list (the race's bots follow their trackers).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Waypoint;

class WaypointManager : public eng::Behaviour {
 public:
  std::vector<eng::Handle<Waypoint>> Waypoints;
  void start() override;
};
