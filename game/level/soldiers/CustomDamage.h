#pragma once
// A damageable target with health (a sniper level's radar, a security
// camera): it fires its scene events as damage brings it to exactly three
// quarters ("quaterDamage"), half ("halfDamage") and a quarter
// ("threeQuaterDamage") of its health, and "death" at 0, when it also leaves
// its heading for the wrecked model that replaces it (SetInitRotation).
// Only exact levels fire: hits that step over a level skip its event.
// A destroyed target reports its death once; later hits do nothing.
//
// Named methods: "ApplyDamage" (float damage; the player's weapon deals 1
// a hit, an explosion 2) and "death" (bound to Ondeath in scenes: one enemy
// killed for the sniper objective).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/core/customEvent.h"

namespace eng {
class GameObject;
}

class CustomDamage : public eng::Behaviour {
 public:
  /// Shown when the target starts.
  eng::Handle<eng::GameObject> indicator;
  customEvent quaterDamage;
  customEvent halfDamage;
  customEvent threeQuaterDamage;
  customEvent Ondeath;
  float totalHealth = 10000.0f;
  float currentHealth = 0.0f;

  CustomDamage();
  void start() override;

  void ApplyDamage(float damage);
  /// One enemy killed for the sniper objective.
  void death();

 private:
  bool dead_ = false;
};
