/*
 * Alternates a soldier between walking to a point around its target and waiting there. Initiate
 * copies the tuning values from the brain; each AICycle then checks for arrival, picks a new
 * targetVector or just runs down the two counters.
 */
#include "game/level/soldiers/behaviours/Skirmish.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/level/soldiers/BaseScript.h"
#include "game/level/soldiers/NavmeshInterface.h"
#include "game/level/soldiers/Sight.h"

namespace Marlowen {

void Skirmish::Initiate() {
  CustomAIBehaviour::Initiate();
  const BaseScript* brain = baseScript.get();
  if (!brain) return;
  minDistFromTarget = brain->minSkirmishDistFromTarget;
  maxDistFromTarget = brain->maxSkirmishDistFromTarget;
  canCrossBehindTarget = brain->canCrossBehindTarget;
  maxTimeToWaitAtEachPoint = brain->maxTimeToWaitAtEachSkirmishPoint;
}

void Skirmish::AICycle() {
  const BaseScript* brain = baseScript.get();
  if (!brain) return;
  const NavmeshInterface* nav = navI.get();
  if (haveADestTarget) {
    // The counter is set to 5 and already drops to 4 in the picking cycle, so arrival is first
    // accepted six cycles after the pick.
    if (framesUntilCanReachObject < 0 && nav && nav->ReachedDestination() && !brain->UsingDynamicObject()) {
      haveADestTarget = false;
      timeLeftAtThisPoint = maxTimeToWaitAtEachPoint * eng::Random::value();
    }
  } else if (timeLeftAtThisPoint <= 0.0f) {
    if (const eng::Transform* target = brain->targetTransform.get()) {
      const eng::Vec3 t = target->position();
      eng::Vec3 d(eng::Random::value() - 0.5f, 0.0f, eng::Random::value() - 0.5f);
      // A positive dot product means d points past the target, away from the soldier, so negating
      // it brings the point to the near side.
      if (!canCrossBehindTarget && glm::dot(d, t - brain->position()) > 0.0f) d = -d;
      d = eng::math::magnitude(d) < 0.00001f ? eng::Vec3(0) : eng::math::normalized(d);
      eng::Vec3 point = t + d * eng::Random::range(minDistFromTarget, maxDistFromTarget);
      if (point == eng::Vec3(0)) {
        targetVector = t;
      } else {
        framesUntilCanReachObject = 5;
        haveADestTarget = true;
        eng::RaycastHit hit;
        const eng::Vec3 raised = point + eng::Vec3(0, brain->dodgingClearHeight, 0);
        // An obstacle between the target and the raised point moves the destination to where the
        // ray hit.
        if (sight::blocked(t, raised, layerMask, {&transform(), target}, &hit)) point = hit.point;
        targetVector = point;
      }
    }
  }
  --framesUntilCanReachObject;
  timeLeftAtThisPoint -= brain->cycleTime;
}

}  // namespace Marlowen
