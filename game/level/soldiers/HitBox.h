#pragma once
// A soldier's hit box, one per body part. A hit on the part is scaled by its
// factor and handed to the soldier's health; a hit on the head is always a
// headshot. For one frame the part remembers what it took (a dismemberment
// effect reads it at the soldier's death).
//
// Named methods (what the player's weapons and the props' explosions send):
// "Damage" and "ApplyDamage" (float damage: one hit on this part) and
// "SingleHitBoxDamage" (float damage: area damage, once per soldier per
// frame, the part's factor not applied).

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class Rigidbody;
class Transform;
}  // namespace eng

namespace Marlowen {

class HealthScript;

class HitBox : public eng::Behaviour {
 public:
  HitBox();

  /// Aim point on this part (scene data).
  eng::Handle<eng::Transform> bulletTargetPoint;
  /// Body-part factor applied to every hit on this part.
  float damageMultiplyer = 1.0f;
  eng::Vec3 addForceVector{0};
  /// The part's rigid body, taken from the same object when created.
  eng::Handle<eng::Rigidbody> myRigidBody;
  /// The soldier's health; the nearest one above the part when not set.
  eng::Handle<HealthScript> myScript;
  bool canDoSingleHealthBoxDamage = true;
  /// Damage this part took during the current frame.
  float damageTakenThisFrame = 0.0f;
  /// The part is the head: every hit on it is a headshot.
  bool isHead = false;

  void awake() override;

  void Damage(float damage);
  void ApplyDamage(float damage) { Damage(damage); }
  /// A hit that also pushes the part's body with `dir * force` one frame later.
  void Damage(float damage, float force, eng::Vec3 dir);
  void ApplyDamage(float damage, float force, eng::Vec3 dir) { Damage(damage, force, dir); }
  void SingleHitBoxDamage(float damage);

 private:
  eng::Routine RecordDamage(float damage);
  eng::Routine Push(eng::Vec3 impulse);
};

}  // namespace Marlowen
