#pragma once
// The health of the first-person player manning a boss post: boss-mode
// hurts ("Applydamage", float) come off the player's hit points, the hub's
// health bar follows, and at 0 or below the player dies once and the boss
// organiser hands the loss to the hub. Hurts after the level is over do
// nothing.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class FPSPlayer;

class PostPlayerHealth : public eng::Behaviour {
 public:
  eng::Handle<FPSPlayer> player;
  bool isDead = false;

  PostPlayerHealth();
  void Applydamage(float damage);
};
