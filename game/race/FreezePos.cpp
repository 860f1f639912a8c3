/*
 * Holds and releases the cars through component starts: FreezePos and UnfreezePos each write the
 * body's constraints once, in start. CarControlActive touches no body itself; it gathers the
 * components of all cars and enables or disables them.
 */
#include "game/race/FreezePos.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/race/AICarBehaviour.h"
#include "game/race/CarAIControl.h"

namespace {

// Uses the field if it is set, otherwise finds the body on the same object and stores it there.
// The result is null when there is no body, which both callers check.
eng::Rigidbody* bodyOf(eng::Behaviour& b, eng::Handle<eng::Rigidbody>& field) {
  if (!field) field = b.gameObject().getComponent<eng::Rigidbody>();
  return field.get();
}

}  // namespace

void FreezePos::start() {
  // Position y stays free, so a car settles on its wheels on the grid.
  using C = eng::RigidbodyConstraints;
  if (eng::Rigidbody* body = bodyOf(*this, m_Rigidbody))
    body->setConstraints(C::FreezePositionX | C::FreezePositionZ | C::FreezeRotation);
}

void UnfreezePos::start() {
  // None also lifts the rotation freeze, so nothing that FreezePos set remains.
  if (eng::Rigidbody* body = bodyOf(*this, m_Rigidbody)) body->setConstraints(eng::RigidbodyConstraints::None);
}

void CarControlActive::start() {
  // The lists are rebuilt from the world, so entries present beforehand are dropped.
  freezers.clear();
  unfreezers.clear();
  drivers.clear();
  behaviours.clear();
  for (FreezePos* f : world().findObjectsOfType<FreezePos>()) freezers.emplace_back(f);
  for (UnfreezePos* u : world().findObjectsOfType<UnfreezePos>()) unfreezers.emplace_back(u);
  for (CarAIControl* d : world().findObjectsOfType<CarAIControl>()) drivers.emplace_back(d);
  for (AICarBehaviour* a : world().findObjectsOfType<AICarBehaviour>()) behaviours.emplace_back(a);
  // Disabling a FreezePos does not lift its constraints; they stay on the body until UnfreezePos
  // starts.
  for (const auto& f : freezers)
    if (FreezePos* c = f.get()) c->setEnabled(false);
  for (const auto& u : unfreezers)
    if (UnfreezePos* c = u.get()) c->setEnabled(true);
  for (const auto& d : drivers)
    if (CarAIControl* c = d.get()) c->setEnabled(true);
  for (const auto& a : behaviours)
    if (AICarBehaviour* c = a.get()) c->setEnabled(true);
}
