#pragma once
// Objects soldiers use when a level designer places them: a
// DynamicObjectScript offers its object to the combatants of teamsToAlert
// within lookForTeamsRadius, every timeBetweenChecks seconds while it is
// enabled and a draw falls below oddsToLookEachCycle; the first soldier that
// accepts uses it (walks there, plays dynamicObjectAnimationClipKey, and
// sends dynamicObjectMethod to the object) and the offer closes until it is
// enabled again. A DynamicObjectAddForceScript is such an object: used, it
// is pushed over (a table kicked onto its side) and becomes cover a second
// later.
//
// Named methods: "EnableDynamicObject", "DisableDynamicObject";
// DynamicObjectAddForceScript "UseDynamicObject".

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class Rigidbody;
class Transform;
}  // namespace eng

namespace Marlowen {

class CoverNodeScript;

class DynamicObjectScript : public eng::Behaviour {
 public:
  std::vector<int> teamsToAlert;
  float lookForTeamsRadius = 10.0f;
  float timeBetweenChecks = 1.0f;
  eng::Handle<eng::Transform> dynamicObjectTransform;
  std::string dynamicObjectAnimationClipKey = "DynamicObject";
  std::string dynamicObjectMethod = "UseDynamicObject";
  bool requireEngaging = false;
  bool currentlyEnabled = true;
  bool showRadius = false;
  float oddsToLookEachCycle = 1.0f;
  float timeToWait = 0.0f;

  DynamicObjectScript();
  void start() override;
  void EnableDynamicObject() { currentlyEnabled = true; }
  void DisableDynamicObject() { currentlyEnabled = false; }

 private:
  eng::Routine Offer();
};

class DynamicObjectAddForceScript : public eng::Behaviour {
 public:
  eng::Handle<eng::Rigidbody> rigidBodyToAddForceTo;
  float forceToAdd = 10.0f;
  bool shouldResetKinematic = false;
  float timeUntilIsKinematicAgain = 3.0f;
  /// In the object's own axes.
  eng::Vec3 relativeVectorToAddForceIn{0, 0, 1};
  bool showVector = false;
  eng::Handle<CoverNodeScript> coverNodeToActivate;

  DynamicObjectAddForceScript();
  void UseDynamicObject();

 private:
  eng::Routine activateCover();
  eng::Routine resetKinematic();
};

}  // namespace Marlowen
