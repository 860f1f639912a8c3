#pragma once
// Removes its object `waitTime` seconds of game time after it starts (the
// boss mode's boats leave this way).

#include "engine/core/Behaviour.h"

class waitAndDestroy : public eng::Behaviour {
 public:
  float waitTime = 5.0f;
  void start() override;
};
