#pragma once
// Each time its object becomes active, its audio source gets a random clip of
// `musicfiles` and plays. The audio manager borrows this source as its music
// source when it has none of its own.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

class MusicRandomizer : public eng::Behaviour {
 public:
  std::vector<eng::AudioClip> musicfiles;

  void onEnable() override;
};
