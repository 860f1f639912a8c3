#pragma once
// The soldier behaviours that only choose where to go: charging the target,
// searching for it, patrolling, wandering, walking to a transform,
// investigating a sound, and the squad orders' suppression and flanking.

#include <vector>

#include "engine/core/Object.h"
#include "game/level/soldiers/CustomAIBehaviour.h"

namespace Marlowen {

/// Toward `keyTransform`, else toward the target until within
/// minDistToTargetIfNotInCover with a clear line, then holds.
class ChargeTarget : public CustomAIBehaviour {
 public:
  void AICycle() override;
};

/// Follows the target's position each time the agent gets within
/// radiusToCallOffSearch of its last destination.
class Search : public CustomAIBehaviour {
 public:
  float radiusToCallOffSearch = 5.0f;
  void Initiate() override;
  void AICycle() override;
};

/// Walks the brain's patrol nodes in order, wrapping.
class Patrol : public CustomAIBehaviour {
 public:
  int currentPatrolIndex = 0;
  void AICycle() override;
};

/// Picks points in a square around `keyTransform` (or the soldier) and walks
/// to them.
class Wander : public CustomAIBehaviour {
 public:
  bool haveCurrentWanderPoint = false;
  void AICycle() override;
};

class MoveToTransform : public CustomAIBehaviour {
 public:
  void AICycle() override;
};

/// Walks to the last sound heard; ends there or when the soldier engages.
class InvestigateSound : public CustomAIBehaviour {
 public:
  float radiusToCallOffSearch = 5.0f;
  void Initiate() override;
  void AICycle() override;
};

/// A squad order: go to `suppressPos`.
class SuppressBehaviour : public CustomAIBehaviour {
 public:
  eng::Handle<eng::Transform> suppressPos;
  void SetTransformPos(eng::Transform* t) { suppressPos = t; }
  void AICycle() override;
};

/// A squad order: walk `flankPositions` in order and end after the last.
class FlankBehaviour : public CustomAIBehaviour {
 public:
  std::vector<eng::Handle<eng::Transform>> flankPositions;
  int currentIndex = 0;
  void AICycle() override;
};

}  // namespace Marlowen
