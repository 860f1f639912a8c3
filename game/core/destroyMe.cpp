/*
 * Adds up frame time until the limit is reached, then takes the same path as a request by name.
 * With forSplash set, the timer does not even count.
 */
#include "game/core/destroyMe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

destroyMe::destroyMe() { method("destroyIt", [this] { destroyIt(); }); }

void destroyMe::update() {
  if (forSplash) return;
  timer += eng::Time::deltaTime();
  if (timer >= deathtimer) destroyIt();
}

void destroyMe::destroyIt() { world().destroy(&gameObject()); }
