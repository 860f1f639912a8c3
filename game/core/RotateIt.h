#pragma once
// Turns each frame, in its own space, by the Euler angles forward × frame
// time × speed, where forward is its current facing.

#include "engine/core/Behaviour.h"

class RotateIt : public eng::Behaviour {
 public:
  float speed = 50.0f;

  void update() override;
};
