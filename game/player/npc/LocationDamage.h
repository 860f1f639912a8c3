#pragma once
// One hit zone of a package character (head, torso, limbs), on layer 13. A
// hit by the player is scaled by the zone's damageMultiplier and pushes the
// zone's body; other hits pass unchanged to the character's health. A
// killing shot from within 15 m (not a blast) plays the zone's headShot clip
// once. Zones of one character never collide with each other.

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Rigidbody;
class Transform;
}  // namespace eng

class AI;

class LocationDamage : public eng::Behaviour {
 public:
  eng::Handle<AI> AIComponent;
  float damageMultiplier = 1.0f;
  float damageForce = 0.0f;
  /// Played at the zone on a kill shot.
  eng::AudioClip headShot;
  bool headShotState = false;
  float sloMoKillChance = 0.0f;
  float sloMoTime = 0.0f;
  eng::Handle<eng::Transform> myTransform;
  eng::Handle<eng::Rigidbody> thisRigidBody;

  void awake() override;
  void start() override;
  void ApplyDamage(float damage, eng::Vec3 attackDir, eng::Vec3 attackerPos, eng::Transform* attacker, bool isPlayer,
                   bool isExplosion);
};
