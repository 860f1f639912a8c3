#pragma once
// A soldier's health. For now it holds only what the player's hit resolution
// reads; the class grows with the soldiers.
//
// Until then the player's weapons reach the soldier through its hit boxes'
// named methods: "Damage" (float damage: one hit on that part) and
// "SingleHitBoxDamage" (float damage: area damage, once per soldier per
// frame). The health sits on the soldier's root, above its hit boxes.
// The weapon's auto-shoot test shows and hides the soldier's floating health
// bar through the health's named method "setHealthBarVisible" (bool).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

namespace Marlowen {

class HealthScript : public eng::Behaviour {
 public:
  float health = 100.0f;
  bool isdead = false;
  /// The floating health bar; its first child is what shows.
  eng::Handle<eng::GameObject> healthBar;
};

}  // namespace Marlowen
