/*
 * Turns a zone's request into orders for a squad. AskForCaptain consults the soldier's BaseScript
 * and, if it is free, DistributeOrders goes through squadMembers and tells each able member to
 * flank or suppress. EndOrders calls them back, also on the captain's death when
 * shouldCancelOrdersOnDeath is set.
 */
#include "game/level/soldiers/CaptainScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/level/soldiers/BaseScript.h"
#include "game/level/soldiers/FormationFollower.h"

namespace Marlowen {

CaptainScript::CaptainScript() { method("OnAIDeath", [this] { OnAIDeath(); }); }

bool CaptainScript::AskForCaptain(const std::vector<eng::Handle<FlankingRoute>>& routes,
                                  const std::vector<eng::Handle<eng::Transform>>& positions) {
  if (!baseScript) baseScript = getComponent<BaseScript>();
  const BaseScript* brain = baseScript.get();
  if (!brain || !brain->CanStartCommand()) return false;
  DistributeOrders(routes, positions);
  return true;
}

void CaptainScript::DistributeOrders(const std::vector<eng::Handle<FlankingRoute>>& routes,
                                     const std::vector<eng::Handle<eng::Transform>>& positions) {
  int flankers = 0;
  int suppressors = 0;
  for (const eng::Handle<FormationFollower>& h : squadMembers) {
    FormationFollower* member = h.get();
    if (!member) continue;
    // With four members able to do both, a route and one position, the orders are flank, suppress,
    // flank, flank. A member able to do neither gets none and is not counted.
    if (flankers > suppressors && suppressors < static_cast<int>(positions.size()) && member->canSuppress) {
      member->Suppress(positions[static_cast<size_t>(suppressors)].get());
      ++suppressors;
    } else if (member->canFlank && !routes.empty()) {
      const FlankingRoute* route = routes[static_cast<size_t>(eng::Random::range(0, static_cast<int>(routes.size())))].get();
      if (route) member->Flank(route->GetRoute());
      ++flankers;
    }
  }
}

void CaptainScript::EndOrders() {
  for (const eng::Handle<FormationFollower>& h : squadMembers)
    if (FormationFollower* member = h.get()) member->EndOrders();
}

void CaptainScript::OnAIDeath() {
  if (shouldCancelOrdersOnDeath) EndOrders();
}

void SquadMemberSetter::awake() {
  // Replaces the captain's whole list, so members set there before are dropped.
  if (CaptainScript* c = captain.get()) c->squadMembers = squadMembers;
}

}  // namespace Marlowen
