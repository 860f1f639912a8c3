#pragma once
// A jump or vault link that soldiers cross with an animation ("Leap" or
// "Vault" by type). It registers with the registry when it is created.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

namespace Marlowen {

class TacticalNavLink : public eng::Behaviour {
 public:
  enum class AnimType { Leap = 1, Vault = 2 };

  AnimType animtype = AnimType::Vault;
  /// Where the link starts; this object's position when created.
  eng::Vec3 position{0};
  eng::Handle<eng::Transform> destTransform;
  std::string animString;
  bool visualize = false;
  float visualizationRadius = 0.5f;

  void awake() override;
};

}  // namespace Marlowen
