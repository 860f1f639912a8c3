#pragma once
// The base of every soldier behaviour: a component that sets where the
// soldier goes (`targetVector`, sent to the agent by the brain) and may run
// a short animated action. The brain adds, makes current and ends them; a
// behaviour ends itself with KillBehaviour, after which the brain chooses
// again. A behaviour the template carries sets itself as the idle or combat
// behaviour when it starts, by its level.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Layers.h"

namespace eng {
class Transform;
}

namespace Marlowen {

class AnimationScript;
class BaseScript;
class CoverFinderScript;
class GunScript;
class NavmeshInterface;
class SoundScript;

class CustomAIBehaviour : public eng::Behaviour {
 public:
  enum class BehaviourLevel { None = 0, Idle = 1, Combat = 2 };

  eng::Handle<BaseScript> baseScript;
  eng::Handle<GunScript> gunScript;
  eng::Handle<SoundScript> soundScript;
  eng::Handle<eng::Behaviour> rotateToAimGunScript;
  eng::Handle<AnimationScript> animationScript;
  eng::Handle<CoverFinderScript> coverFinderScript;
  eng::Handle<eng::Transform> myTransform;
  eng::Handle<NavmeshInterface> navI;
  eng::LayerMask layerMask = eng::kDefaultRaycastLayers;
  /// Where this behaviour wants the soldier to go.
  eng::Vec3 targetVector{0};
  BehaviourLevel behaveLevel = BehaviourLevel::None;

  void start() override;

  /// Copies the brain's parts; the brain runs it when it adds the behaviour.
  virtual void Initiate();
  virtual void AICycle() {}
  virtual void EachFrame() {}
  virtual void OnEndBehaviour() {}
  /// Ends the behaviour and removes it from the soldier.
  void KillBehaviour();

 protected:
  bool initiated_ = false;
  bool killed_ = false;
};

}  // namespace Marlowen
