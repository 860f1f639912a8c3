#pragma once
// A line along the shortest navigation-mesh path from this object to a
// target, computed once a second; its points are written every frame.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshWorld.h"

namespace eng {
class LineRenderer;
class Transform;
}  // namespace eng

class DrawShortestNavmeshPath : public eng::Behaviour {
 public:
  eng::Handle<eng::LineRenderer> line;
  eng::Handle<eng::Transform> target;
  eng::NavPath path;
  /// Seconds since the last path computation.
  float elapsed = 0.0f;

  void start() override;
  void update() override;
};
