#pragma once
// The soldier's short actions, run as override behaviours of the brain:
// the side-step dodge, the stagger, the grenade throw, crossing a parkour
// link, running from a grenade and using a scripted dynamic object. Each
// ends itself and hands back to the brain.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/level/soldiers/CustomAIBehaviour.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace Marlowen {

class TacticalNavLink;

class Dodge : public CustomAIBehaviour {
 public:
  /// Recorded when created, restored at the end.
  float origAcceleration = 8.0f;
  float origStoppingDistance = 0.0f;

  void Initiate() override;
  void AICycle() override;
  void OnEndBehaviour() override;

 private:
  eng::Routine DoDodge(bool right);
  bool running_ = false;
};

class Stagger : public CustomAIBehaviour {
 public:
  void Initiate() override;
  void OnEndBehaviour() override;

 private:
  eng::Routine Stumble();
};

class ThrowGrenade : public CustomAIBehaviour {
 public:
  /// The grenade in the soldier's hand until it is released.
  eng::Handle<eng::GameObject> grenade;

  void Initiate() override;
  void OnEndBehaviour() override;

 private:
  eng::Routine Throw();
  void restore();
};

class Parkour : public CustomAIBehaviour {
 public:
  eng::Handle<TacticalNavLink> link;
  bool aimWasOn = false;

  void Initiate() override;
  void EachFrame() override;
  void OnEndBehaviour() override;

 private:
  bool started_ = false;
};

class RunAwayFromGrenade : public CustomAIBehaviour {
 public:
  float timeToGiveUp = 3.0f;

  void Initiate() override;
  void AICycle() override;
};

class DynamicObject : public CustomAIBehaviour {
 public:
  DynamicObject();

  eng::Handle<eng::Transform> dynamicObjectTransform;
  std::string animationName;
  std::string methodName;
  float timeToWait = 0.0f;
  int framesUntilCanReachObject = 5;

  void StartDynamicObject(eng::Transform* obj, const std::string& anim, const std::string& method, float wait);
  void AICycle() override;
  void OnEndBehaviour() override;
  /// The use animation's callbacks.
  void AffectDynamicObject();
  void EndDynamicObjectUsage();
};

}  // namespace Marlowen
