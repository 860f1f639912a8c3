#pragma once
// A rider that moves along the children of the object "Waypoints" at a
// steady speed, turning halfway toward its way each step, and removes
// itself after the last one.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

class WaypointRider : public eng::Behaviour {
 public:
  int _targetWaypoint = 0;
  eng::Handle<eng::Transform> _waypoints;
  float movementSpeed = 3.0f;

  void start() override;
  void fixedUpdate() override;
};
