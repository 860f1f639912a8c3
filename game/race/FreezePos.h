#pragma once
// Holding the cars on the grid until the count ends: FreezePos pins a car's
// rigid body in place (free only to settle on its wheels), UnfreezePos frees
// it when it starts, and CarControlActive swaps the one for the other on
// every car and wakes the bots' drivers.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Rigidbody;
}

class AICarBehaviour;
class CarAIControl;

class FreezePos : public eng::Behaviour {
 public:
  eng::Handle<eng::Rigidbody> m_Rigidbody;
  void start() override;
};

class UnfreezePos : public eng::Behaviour {
 public:
  eng::Handle<eng::Rigidbody> m_Rigidbody;
  void start() override;
};

class CarControlActive : public eng::Behaviour {
 public:
  std::vector<eng::Handle<FreezePos>> freezers;
  std::vector<eng::Handle<UnfreezePos>> unfreezers;
  std::vector<eng::Handle<CarAIControl>> drivers;
  std::vector<eng::Handle<AICarBehaviour>> behaviours;
  void start() override;
};
