#pragma once
// A prop hanging still (an apple on a branch): a hit or any collision makes
// it fall. The object carries a rigid body without gravity and an audio
// source.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

class AppleFall : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> myTransform;

  void awake() override;
  void onCollisionEnter(const eng::Collision& collision) override;
  /// Any damage lets it fall; the amount does not matter.
  void ApplyDamage(float damage);

 private:
  void fall();
};
