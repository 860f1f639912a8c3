#pragma once
// The volume under an elevator: entering it crushes the player, once until
// the player has been out of it for more than a second.

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/player/body/PlayerRigLinks.h"

namespace eng {
class AudioSource;
}

class ElevatorCrushCollider : public eng::Behaviour {
 public:
  eng::AudioClip squishSnd;
  bool fxPlayed = false;
  float crushTime = 0.0f;

  void start() override;
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;

 private:
  PlayerRigLinks rig_;
  eng::Handle<eng::AudioSource> source_;
};
