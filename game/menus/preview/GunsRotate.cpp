/*
 * Turns its object by speed times frame time, pausing while an advert is displayed.
 */
#include "game/menus/preview/GunsRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/AdsAdopter.h"

void GunsRotate::update() {
  if (AdsAdopter::adDisplaying) return;
  transform().rotate({0, speed * eng::Time::deltaTime(), 0}, eng::Space::Self);
}
