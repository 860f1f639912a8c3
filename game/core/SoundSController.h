#pragma once
// Holds two music clips for groups of levels; it has no behaviour.

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

class SoundSController : public eng::Behaviour {
 public:
  eng::AudioClip level1to4;
  eng::AudioClip level5to10;
};
