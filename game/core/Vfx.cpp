/*
 * Asks for the device's effects setting at each enabling and applies it to the listed objects that
 * still exist.
 */
#include "game/core/Vfx.h"

#include "game/core/deviceinfo.h"

void Vfx::onEnable() {
  const bool on = deviceinfo::effectsOn();
  for (const auto& effect : vfx)
    if (eng::GameObject* o = effect.get()) o->setActive(on);
}
