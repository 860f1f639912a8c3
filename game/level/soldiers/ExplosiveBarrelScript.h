#pragma once
// A barrel soldiers' and players' shots and blasts wear down: once its
// health falls below 0 it detonates once, spawning its explosion (a
// soldier explosion template) where it stands, and goes.
//
// Named methods: "Damage", "SingleHitBoxDamage" (float damage).

#include <string>

#include "engine/core/Behaviour.h"

namespace Marlowen {

class ExplosiveBarrelScript : public eng::Behaviour {
 public:
  float health = 10.0f;
  /// Template of the explosion.
  std::string explosion;
  bool exploded = false;

  ExplosiveBarrelScript();
  void Damage(float d);
  void SingleHitBoxDamage(float d) { Damage(d); }
};

}  // namespace Marlowen
