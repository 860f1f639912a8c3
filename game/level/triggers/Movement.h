#pragma once
// A moving prop: each frame its object moves at `speed` along its forward
// axis (or, on the second level's props, its up axis or local forward).
// With `loop` it stays near its home point: past 400 m it jumps home and
// goes on; a prop moving up stops 20 m from home.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

class Movement : public eng::Behaviour {
 public:
  float speed = 0.0f;
  bool loop = false;
  eng::Handle<eng::Transform> initialPoint;
  bool isSecondLevel = false;
  bool moveLocalForward = false;

  void update() override;
};
