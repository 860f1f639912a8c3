#pragma once
// A plain agent destination: when it starts, the agent heads for the
// target's position.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class NavMeshAgent;
class Transform;
}  // namespace eng

namespace Marlowen {

class assignNavMeshTarget : public eng::Behaviour {
 public:
  eng::Handle<eng::NavMeshAgent> agent;
  eng::Handle<eng::Transform> target;

  void start() override;
};

}  // namespace Marlowen
