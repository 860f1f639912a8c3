#pragma once
// A noise a designer places: when it starts, the combatants of
// teamsThatShouldHear within radius hear it (and go to look).

#include <vector>

#include "engine/core/Behaviour.h"

namespace Marlowen {

class SoundMaker : public eng::Behaviour {
 public:
  float radius = 10.0f;
  std::vector<int> teamsThatShouldHear;
  /// Scene data the start does not read.
  float delayTime = 0.0f;

  void start() override;
};

}  // namespace Marlowen
