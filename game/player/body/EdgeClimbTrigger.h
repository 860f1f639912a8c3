#pragma once
// A volume at a ledge that pulls the player up over it; it switches itself
// off once left (EdgeClimbTriggerActivate arms it again).

#include "engine/core/Behaviour.h"
#include "game/player/body/PlayerRigLinks.h"

class EdgeClimbTrigger : public eng::Behaviour {
 public:
  /// Upward velocity change per physics step (m/s).
  float upwardPullForce = 0.3f;

  void start() override;
  void onTriggerStay(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;

 private:
  PlayerRigLinks rig_;
};
