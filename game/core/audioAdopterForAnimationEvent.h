#pragma once
// Animation events to the audio manager: "playWooshSound",
// "playTransitionSound", "playBellSound", "playGunFireSound" and
// "playMVPCrankBellSound" reach the manager's effects; "playExplosionSound"
// plays this object's own explosion source.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
}

class audioAdopterForAnimationEvent : public eng::Behaviour {
 public:
  eng::Handle<eng::AudioSource> explosion;

  audioAdopterForAnimationEvent();

  void playWooshSound();
  void playTransitionSound();
  void playBellSound();
  void playGunFireSound();
  void playMVPCrankBellSound();
  void playExplosionSound();
};
