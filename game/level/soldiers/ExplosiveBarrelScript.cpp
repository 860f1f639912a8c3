/*
 * Wears down a health value and sets off a single explosion when it is spent.
 */
#include "game/level/soldiers/ExplosiveBarrelScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Marlowen {

ExplosiveBarrelScript::ExplosiveBarrelScript() {
  method("Damage", [this](const eng::Arg& a) { Damage(eng::argFloat(a)); });
  method("SingleHitBoxDamage", [this](const eng::Arg& a) { SingleHitBoxDamage(eng::argFloat(a)); });
}

void ExplosiveBarrelScript::Damage(float d) {
  health -= d;
  // Health of exactly 0 still stands: 10 damage on 10 health does nothing yet. The flag stops
  // later hits from spawning another explosion.
  if (health >= 0.0f || exploded) return;
  exploded = true;
  if (!explosion.empty()) world().instantiate(explosion, transform().position(), transform().rotation());
  world().destroy(&gameObject());
}

}  // namespace Marlowen
