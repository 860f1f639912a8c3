#pragma once
// The collider that leans out with the player: a hit on it hurts the player.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class FPSPlayer;

class LeanColliderDamage : public eng::Behaviour {
 public:
  eng::Handle<FPSPlayer> FPSPlayerComponent;

  void ApplyDamage(float damage);

  void awake() override;
  void start() override;
};
