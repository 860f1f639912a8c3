#pragma once
// A trigger that takes enemy helicopters out of play: whatever enters it is
// deactivated.

#include "engine/core/Behaviour.h"

class disableEnemiesHeli : public eng::Behaviour {
 public:
  void onTriggerEnter(eng::Collider& other) override;
};
