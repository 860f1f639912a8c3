/*
 * Turns squad orders into behaviour components added to the soldier. Each order is given its
 * brain, initiated, filled with its goal and then set as the tactical behaviour, while a handle is
 * kept so that EndOrders() can kill it.
 */
#include "game/level/soldiers/FormationFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/level/soldiers/BaseScript.h"
#include "game/level/soldiers/behaviours/MovementBehaviours.h"

namespace Marlowen {

void FormationFollower::start() { brain(); }

// Finds the brain on first use and keeps it, so an order arriving before start() still works.
// Without a BaseScript, orders are ignored.
BaseScript* FormationFollower::brain() {
  if (!baseScript) baseScript = getComponent<BaseScript>();
  return baseScript.get();
}

void FormationFollower::Suppress(eng::Transform* pos) {
  BaseScript* b = brain();
  if (!b) return;
  SuppressBehaviour& order = gameObject().addComponent<SuppressBehaviour>();
  order.baseScript = b;
  order.Initiate();
  order.SetTransformPos(pos);
  suppressBehave = &order;
  b->SetTacticalBehaviour(&order);
}

void FormationFollower::Flank(const std::vector<eng::Handle<eng::Transform>>& route) {
  BaseScript* b = brain();
  if (!b) return;
  FlankBehaviour& order = gameObject().addComponent<FlankBehaviour>();
  order.baseScript = b;
  order.Initiate();
  order.flankPositions = route;
  flankBehave = &order;
  b->SetTacticalBehaviour(&order);
}

void FormationFollower::EndOrders() {
  // An order that has already gone reads as null here and is skipped.
  if (FlankBehaviour* f = flankBehave.get()) f->KillBehaviour();
  if (SuppressBehaviour* s = suppressBehave.get()) s->KillBehaviour();
  flankBehave = nullptr;
  suppressBehave = nullptr;
}

}  // namespace Marlowen
