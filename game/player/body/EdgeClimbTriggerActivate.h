#pragma once
// Anything entering this volume arms an edge-climb trigger again.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Collider;
}

class EdgeClimbTriggerActivate : public eng::Behaviour {
 public:
  eng::Handle<eng::Collider> triggerToActivate;

  void onTriggerEnter(eng::Collider& other) override;
};
