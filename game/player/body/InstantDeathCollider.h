#pragma once
// A volume that kills the player on entry (invulnerable or not, with
// `killInvulnerable`) and takes away any loose body that falls into it.

#include "engine/core/Behaviour.h"
#include "game/player/body/PlayerRigLinks.h"

class InstantDeathCollider : public eng::Behaviour {
 public:
  bool killInvulnerable = true;

  void start() override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  PlayerRigLinks rig_;
};
