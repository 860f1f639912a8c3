#pragma once
// The HUD arrow that mirrors the hidden 3D pointer turned toward the last
// attacker: its roll is minus the pointer's yaw.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

class DamageIndicator : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> damageInd_2D;
  eng::Handle<eng::Transform> damageInd_3D;

  void update() override;
};
