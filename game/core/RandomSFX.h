#pragma once
// Every 7 s of real time from its start, plays a random clip of `randomSFX`
// once on its object's audio source, at twice the source's volume.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
}

class RandomSFX : public eng::Behaviour {
 public:
  std::vector<eng::AudioClip> randomSFX;

  void awake() override;
  void start() override;

 private:
  eng::Routine playLoop();
  eng::Handle<eng::AudioSource> source_;
};
