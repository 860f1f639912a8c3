/*
 * Maps the shared gift counter to a model index each time it is enabled, then swaps the active
 * model and its name.
 */
#include "game/menus/preview/SwapGun.h"

#include "engine/ui/Text.h"
#include "game/level/hub/giftGunsProgress.h"

int SwapGun::modelFor(int counter) {
  if (counter >= 1 && counter <= 2) return 0;
  if (counter >= 3 && counter <= 5) return 1;
  if (counter >= 6 && counter <= 7) return 2;
  if (counter >= 8 && counter <= 10) return 3;
  return -1;
}

void SwapGun::onEnable() {
  const int shown = modelFor(giftGunsProgress::clearedLevelsCounter);
  // Leaves before the loop, so the current model stays visible.
  if (shown < 0) return;
  for (const auto& g : guns)
    if (eng::GameObject* o = g.get()) o->setActive(false);
  // A list too short for the index leaves every model hidden.
  if (shown >= static_cast<int>(guns.size())) return;
  if (eng::GameObject* o = guns[static_cast<size_t>(shown)].get()) {
    o->setActive(true);
    if (eng::Text* t = gunName.get()) t->text = o->name;
  }
}
