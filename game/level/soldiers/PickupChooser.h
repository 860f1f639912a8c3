#pragma once
// A dropped pickup shows one of its models, drawn uniformly when it starts;
// the third model (index 2), and every model in team deathmatch, goes
// without the soldier's gun model.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

class PickupChooser : public eng::Behaviour {
 public:
  std::vector<eng::Handle<eng::GameObject>> pickups;
  eng::Handle<eng::GameObject> aIGun;

  void start() override;
};
