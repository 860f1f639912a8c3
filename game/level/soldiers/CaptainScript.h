#pragma once
// A squad's captain: asked by a command zone, it accepts when its soldier
// is free to command (not staggered, dodging, in parkour or at a dynamic
// object) and hands out orders along the squad in turn: flank, suppress,
// flank, suppress, ... starting with a flanker; a member becomes a
// suppressor only while there are more flankers than suppressors and a
// position is left for it, else it flanks along a route drawn at random.
// With shouldCancelOrdersOnDeath the orders end when the captain dies.
// SquadMemberSetter hands a squad to its captain when it is created.
//
// Message receiver: "OnAIDeath".

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

namespace Marlowen {

class BaseScript;
class CommandCenter;
class FlankingRoute;
class FormationFollower;

class CaptainScript : public eng::Behaviour {
 public:
  std::vector<eng::Handle<FormationFollower>> squadMembers;
  eng::Handle<BaseScript> baseScript;
  eng::Handle<CommandCenter> currentCommandCenter;
  bool canFlank = false;
  bool canSuppress = true;
  bool shouldCancelOrdersOnDeath = true;

  CaptainScript();
  bool AskForCaptain(const std::vector<eng::Handle<FlankingRoute>>& routes,
                     const std::vector<eng::Handle<eng::Transform>>& positions);
  void DistributeOrders(const std::vector<eng::Handle<FlankingRoute>>& routes,
                        const std::vector<eng::Handle<eng::Transform>>& positions);
  void EndOrders();
  void OnAIDeath();
};

class SquadMemberSetter : public eng::Behaviour {
 public:
  eng::Handle<CaptainScript> captain;
  std::vector<eng::Handle<FormationFollower>> squadMembers;

  void awake() override;
};

}  // namespace Marlowen
