#pragma once
// Plays a random ambience clip on its object's audio source when the scene
// asks (named method "RandomizeAmbience").

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

class RandomAmbience : public eng::Behaviour {
 public:
  std::vector<eng::AudioClip> ambience_Clip;

  RandomAmbience();
  void RandomizeAmbience();
};
