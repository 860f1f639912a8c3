#pragma once
// A ladder's volume: the player standing in it climbs.

#include "engine/core/Behaviour.h"
#include "game/player/body/PlayerRigLinks.h"

class Ladder : public eng::Behaviour {
 public:
  bool playClimbingAudio = true;

  void start() override;
  void onTriggerStay(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;

 private:
  PlayerRigLinks rig_;
};
