#pragma once
// An explosive prop (a barrel, a gas bottle, the thrown grenade): once its
// hit points run out it blasts after damageDelay, hurting what lies within
// `radius` by distance and pushing bodies, then cleans up.
//
// Blast damage: explosionDamage x clamp(1 - distance / radius, 0, 1), the
// distance taken to the collider's position (200 at the centre, 100 at
// 3.5 m, none at 7 m with the defaults). The player (its blast receiver on
// layer 12) loses a fixed 1 whatever the distance. With hightRange the
// blast needs no line of sight for any collider dealt at least 1; a
// collider dealt less (and every collider without hightRange) is damaged
// only when a ray from the centre toward it ends on it.
//
// Clean-up: a pooled copy (objectPoolIndex not 0) is reset and handed back
// to the object pool; any other object gives back the bullet marks and
// arrows stuck in it and is destroyed.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Layers.h"

namespace eng {
class AudioSource;
class Collider;
class Rigidbody;
class Transform;
}  // namespace eng

class WeaponEffects;

class ExplosiveObject : public eng::Behaviour {
 public:
  /// Damage every collider in range dealt at least 1 without a line-of-sight test.
  bool hightRange = true;
  /// The explosion effect; the player's when unset.
  eng::Handle<WeaponEffects> WeaponEffectsComponent;
  float hitPoints = 100.0f;
  /// hitPoints at start (restored when a pooled copy is reused).
  float initialHitPoints = 100.0f;
  /// Damage at the centre; the damage for the collider in hand.
  float explosionDamage = 200.0f;
  float explosionDamageAmt = 0.0f;
  /// Seconds from the fatal hit to the blast.
  float damageDelay = 0.2f;
  float blastForce = 15.0f;
  float radius = 7.0f;
  /// Layers the blast reaches.
  eng::LayerMask blastMask = eng::kDefaultRaycastLayers;
  /// Carried on the record; the line-of-sight ray uses the default layers.
  eng::LayerMask obstructionMask = eng::kDefaultRaycastLayers;
  eng::Handle<eng::Transform> myTransform;
  eng::Handle<eng::AudioSource> aSource;
  bool detonated = false;
  bool audioPlayed = false;
  /// Pool slot when the object came from the pool, 0 otherwise.
  int objectPoolIndex = 0;
  eng::Handle<eng::Collider> hitCollider;
  eng::Handle<eng::Rigidbody> hitRigidbody;

  void awake() override;
  void start() override;
  /// Takes hit points while any are left; the fatal hit starts the blast.
  void ApplyDamage(float damage);

 private:
  eng::Routine Blast();
  eng::Routine CleanUp();
  void damageCollider(eng::Collider& target, eng::Vec3 centre);
  void resetForReuse();
};
