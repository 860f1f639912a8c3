#pragma once
// Spins a gun model about its own y axis at a fixed rate (reward screens).

#include "engine/core/Behaviour.h"

class GunsRotate : public eng::Behaviour {
 public:
  /// Degrees per second.
  float speed = 10.0f;

  void update() override;
};
