/*
 * Keeps one gun at this point: a live gun holds the timer at its full length, and once it is gone
 * the timer runs down to the next placement.
 */
#include "game/player/weapons/WeaponSpawn.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

void WeaponSpawn::update() {
  // A shortened spawnTime takes effect at once: 20 s left becomes 5 when spawnTime drops to 5.
  timeLeft = std::min(timeLeft, spawnTime);
  if (gunInstance) {
    timeLeft = spawnTime;
    return;
  }
  if (!placedOnce_) {
    place();
    return;
  }
  timeLeft -= eng::Time::deltaTime();
  if (timeLeft <= 0.0f) place();
}

void WeaponSpawn::place() {
  placedOnce_ = true;
  // Restarted even when the template is missing, so the next try comes a full spawnTime later.
  timeLeft = spawnTime;
  if (gunPrefab.empty() || !world().hasTemplate(gunPrefab)) return;
  gunInstance = world().instantiate(gunPrefab, transform().position(), transform().rotation());
}
