#include "game/core/EnableIT.h"

void EnableIT::onEnable() {
  // A re-enable while a wait runs starts it over rather than running two.
  stopRoutine("switchOn");
  startRoutine(switchOn(), "switchOn");
}

eng::Routine EnableIT::switchOn() {
  co_await eng::waitSeconds(delay);
  if (eng::GameObject* t = target.get()) t->setActive(true);
  for (const auto& c : components)
    if (eng::Behaviour* b = c.get(); b && !b->enabled()) b->setEnabled(true);
  if (eng::Behaviour* b = behaviour.get()) b->setEnabled(true);
}
