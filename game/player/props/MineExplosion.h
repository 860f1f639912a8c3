#pragma once
// A land mine. A radius mine (isRadiusCollider) goes off when a body, the
// player (layer 11) or a package character (layer 13) enters its trigger
// sphere: it beeps, waits damageDelay and blasts. Any other mine goes off
// on the first damage it takes, at once. The blast deals the full
// explosionDamage (no fall-off) to every collider within 1.5 x radius that
// a clear line from the mine reaches, and pushes bodies.
//
// At start the mine settles on the ground below it, and with probability
// 1 - randomSpawnChance it is not there at all (switched off).

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"

namespace eng {
class AudioSource;
class Transform;
}  // namespace eng

class WeaponEffects;

class MineExplosion : public eng::Behaviour {
 public:
  /// Found on the main camera's weapon object when unset.
  eng::Handle<WeaponEffects> WeaponEffectsComponent;
  float explosionDamage = 200.0f;
  float damageDelay = 0.2f;
  float blastForce = 15.0f;
  eng::AudioClip explosionFX;
  eng::AudioClip beepFx;
  /// Blast reach is 1.5 x radius; a radius mine takes its sphere's radius.
  float radius = 2.0f;
  bool isRadiusCollider = false;
  eng::LayerMask blastMask = eng::kDefaultRaycastLayers;
  /// Ground layers the mine settles on.
  eng::LayerMask initPosMask = eng::LayerMask::layer(0);
  eng::Handle<eng::Transform> myTransform;
  bool audioPlayed = false;
  bool triggered = false;
  bool detonated = false;
  bool inPosition = false;
  eng::RaycastHit hit;
  eng::RaycastHit hitInit;
  eng::Vec3 explodePos{0};
  /// Chance that the mine is present at all.
  float randomSpawnChance = 1.0f;

  void awake() override;
  void start() override;
  void onTriggerEnter(eng::Collider& other) override;
  /// Any damage sets a mine off, once.
  void ApplyDamage(float damage);

 private:
  eng::Routine Detonate();
  eng::Routine CleanUp();
  void switchOffSphere();
  void damageCollider(eng::Collider& target, eng::Vec3 centre);
};
