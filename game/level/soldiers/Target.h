#pragma once
// One combatant as the soldiers' registry knows it.

#include "engine/core/Object.h"

namespace eng {
class Transform;
}

namespace Marlowen {

class TargetScript;

struct Target {
  /// Given by the registry; the first is 1.
  int uniqueIdentifier = 0;
  int teamID = 0;
  /// The combatant's target point.
  eng::Handle<eng::Transform> transform;
  eng::Handle<TargetScript> targetScript;
};

}  // namespace Marlowen
