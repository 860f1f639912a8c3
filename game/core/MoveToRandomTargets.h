#pragma once
// Wanders between the transforms of a list: every 0.5 to 1 s of game time it
// picks one at random, and each frame it closes the fraction
// clamp(frame time × 10, 0, 1) of the distance to the one picked last.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

class MoveToRandomTargets : public eng::Behaviour {
 public:
  std::vector<eng::Handle<eng::Transform>> randomTargetArray;
  /// Where it moves; until the first pick, the scene's choice (none: it
  /// waits for the first pick).
  eng::Handle<eng::Transform> randomTarget;

  void start() override;
  void update() override;

 private:
  eng::Routine pickTargets();
};
