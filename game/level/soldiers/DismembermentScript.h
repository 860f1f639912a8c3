#pragma once
// Gore on a soldier's part: when the soldier dies ("OnAIDeath") after its
// hit box took at least damageMinimum this frame, the renderer takes the
// wounded materials and the effect spawns at effectSpawn (as its child when
// shouldParentEffectToSpawn).
//
// Message receiver: "OnAIDeath".

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Material;
class Renderer;
class Transform;
}  // namespace eng

namespace Marlowen {

class HitBox;

class DismembermentScript : public eng::Behaviour {
 public:
  bool isEnabled = true;
  eng::Handle<HitBox> myHitBox;
  float damageMinimum = 50.0f;
  std::vector<std::shared_ptr<eng::Material>> materialSet;
  /// Template of the effect.
  std::string effect;
  eng::Handle<eng::Renderer> myRenderer;
  eng::Handle<eng::Transform> effectSpawn;
  bool shouldParentEffectToSpawn = false;

  DismembermentScript();
  void OnAIDeath();
};

}  // namespace Marlowen
