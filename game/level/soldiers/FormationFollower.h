#pragma once
// A squad soldier's side of the orders: it flanks along a route or moves to
// a suppressing position when its captain says so (each order becomes the
// soldier's tactical behaviour, which outranks its combat and idle ones),
// and ends them when told. A FlankingRoute is one route a zone hands out.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

namespace Marlowen {

class BaseScript;
class FlankBehaviour;
class SuppressBehaviour;

class FlankingRoute : public eng::Behaviour {
 public:
  std::vector<eng::Handle<eng::Transform>> route;
  bool showPath = true;
  const std::vector<eng::Handle<eng::Transform>>& GetRoute() const { return route; }
};

class FormationFollower : public eng::Behaviour {
 public:
  bool canAcceptCommands = true;
  bool canFlank = true;
  bool canSuppress = true;
  eng::Handle<BaseScript> baseScript;
  eng::Handle<FlankBehaviour> flankBehave;
  eng::Handle<SuppressBehaviour> suppressBehave;

  void start() override;
  void Flank(const std::vector<eng::Handle<eng::Transform>>& route);
  void Suppress(eng::Transform* pos);
  void EndOrders();

 private:
  BaseScript* brain();
};

}  // namespace Marlowen
