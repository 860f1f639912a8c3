#pragma once
// Turns each frame about its own forward (z) axis by frame time × speed
// degrees.

#include "engine/core/Behaviour.h"

class RotateIt : public eng::Behaviour {
 public:
  float speed = 50.0f;

  void update() override;
};
