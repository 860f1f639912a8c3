#pragma once
// On the player: the level's named trigger objects and the pickups the
// player touches. "LevelCompleted_Trigger" starts the level-complete
// sequence once, "AIAlert_Trigger" sets every package character hunting
// the player, and a "Pickup" is taken (its collider off, its root hidden,
// its name to the hub's pickup handler).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class AccessibleObjectsHandler;

class PlayerHitTriggerHandler : public eng::Behaviour {
 public:
  eng::Handle<AccessibleObjectsHandler> accessibleObjectsHandler;

  void onEnable() override;
  void onTriggerEnter(eng::Collider& other) override;
  void onCollisionEnter(const eng::Collision& collision) override;

 private:
  void takePickup(eng::Collider& touched);
};
