#pragma once
// A closed driving route (Circuit) and its markers (Waypoint, which hides
// its renderer when it starts).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

class Circuit : public eng::Behaviour {
 public:
  /// In driving order; the route closes from the last back to the first.
  std::vector<eng::Handle<eng::Transform>> waypoints;
};

class Waypoint : public eng::Behaviour {
 public:
  void start() override;
};
