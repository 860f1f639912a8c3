#pragma once
// Follows a target along x only: each frame x closes the fraction
// clamp(frame time × lerpSpeed, 0, 1) of the gap; y and z stay.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

class StickWithX : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> target;
  float lerpSpeed = 20.0f;

  void update() override;
};
