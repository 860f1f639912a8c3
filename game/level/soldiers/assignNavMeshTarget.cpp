/*
 * Sends the agent once to where the target stands at that moment; later moves are not followed.
 */
#include "game/level/soldiers/assignNavMeshTarget.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

namespace Marlowen {

void assignNavMeshTarget::start() {
  eng::NavMeshAgent* a = agent.get();
  const eng::Transform* t = target.get();
  if (a && t) a->setDestination(t->position());
}

}  // namespace Marlowen
