#pragma once
// A grenade's explosion: when created it hurts every collider within
// explosionRadius that no cover hides, falling off from the full damage at
// the centre to none at the radius (scaleDamageByDistance); the first-person
// player takes the full damage, once however many of its colliders are in
// reach. Soldiers' hit boxes take it as area damage ("SingleHitBoxDamage",
// once per soldier) with shouldDoSingleHitboxDamage. Bodies are pushed one
// frame later; the object lives explosionTime seconds.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Layers.h"

namespace eng {
class Rigidbody;
}

namespace Marlowen {

class ExplosionScript : public eng::Behaviour {
 public:
  std::string damageMethodName = "Damage";
  float explosionRadius = 5.0f;
  float explosionPower = 10.0f;
  float upwardsPower = 10.0f;
  float damage = 200.0f;
  eng::LayerMask layerMask = eng::kDefaultRaycastLayers;
  float explosionTime = 5.0f;
  bool scaleDamageByDistance = true;
  bool showBlastRadius = false;
  bool shouldDoSingleHitboxDamage = true;

  void start() override;

  /// The damage at `distance` from the centre.
  float DamageAt(float distance) const;

 private:
  eng::Routine Push(std::vector<eng::Handle<eng::Rigidbody>> bodies);
};

}  // namespace Marlowen
