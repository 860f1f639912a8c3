#pragma once
// A soldier's health. For now it holds only what the player's hit resolution
// reads; the class grows with the soldiers.
//
// Until then the player's weapons reach the soldier through its hit boxes'
// named methods: "Damage" (float damage: one hit on that part) and
// "SingleHitBoxDamage" (float damage: area damage, once per soldier per
// frame). The health sits on the soldier's root, above its hit boxes.

#include "engine/core/Behaviour.h"

namespace Marlowen {

class HealthScript : public eng::Behaviour {
 public:
  float health = 100.0f;
  bool isdead = false;
};

}  // namespace Marlowen
