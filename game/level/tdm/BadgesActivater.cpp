/*
 * Shows one randomly chosen badge at a time, with a named routine holding it on screen so that a
 * new request can cancel the old one.
 */
#include "game/level/tdm/BadgesActivater.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

BadgesActivater::BadgesActivater() {
  method("activateRandomBadgeMethod", [this] { activateRandomBadgeMethod(); });
  method("deactivateAllBadges", [this] { deactivateAllBadges(); });
}

void BadgesActivater::activateRandomBadgeMethod() {
  stopRoutine("activateRandomBadge");
  startRoutine(activateRandomBadge(), "activateRandomBadge");
}

void BadgesActivater::deactivateAllBadges() {
  for (const eng::Handle<eng::GameObject>& badge : badges)
    if (eng::GameObject* b = badge.get()) b->setActive(false);
}

eng::Routine BadgesActivater::activateRandomBadge() {
  // A cancelled routine does not reach its own hiding step, so the badge it left showing is
  // switched off here.
  deactivateAllBadges();
  if (badges.empty()) co_return;
  const eng::Handle<eng::GameObject> shown = badges[static_cast<size_t>(eng::Random::range(0, static_cast<int>(badges.size())))];
  if (eng::GameObject* b = shown.get()) b->setActive(true);
  co_await eng::waitSeconds(2.0f);
  // The handle is looked up again since the badge may be gone after the wait.
  if (eng::GameObject* b = shown.get()) b->setActive(false);
}
