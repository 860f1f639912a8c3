#pragma once
// A data-only holder a level scene may carry: the gun pickup in reach, which
// the hub's "PickWeapon" button hides as it hands the picked gun over. Its
// fields are scene data; no code sets them.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

class AutoShoot : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> currentPickup;
};
