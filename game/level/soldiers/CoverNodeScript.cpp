#include "game/level/soldiers/CoverNodeScript.h"

#include "engine/core/Transform.h"
#include "game/level/soldiers/Sight.h"

namespace Marlowen {

eng::Vec3 CoverNodeScript::GetPosition() const { return transform().position(); }

eng::Vec3 CoverNodeScript::GetFiringPosition() const {
  return firingPosition == eng::Vec3(0) ? GetPosition() : firingPosition;
}

bool CoverNodeScript::CheckForSafety(const eng::Transform& target) const {
  return sight::blocked(GetPosition() + eng::Vec3(0, eyeHeight, 0), target.position(), layerMask, {&target});
}

}  // namespace Marlowen
