#pragma once
// Spins its object about its own z axis at 700 degrees per second of game time.

#include "engine/core/Behaviour.h"

class letrotate : public eng::Behaviour {
 public:
  void update() override;
};
