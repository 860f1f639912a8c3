#pragma once
// Copies its target's rotation each frame while the target exists.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

class RotationFollow : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> target;

  void update() override;
};
