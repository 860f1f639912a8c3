#pragma once
// A package character's gun: a shot aims at the target's last seen point
// (off by up to `inaccuracy` on each axis beyond 2.5 m), draws a tracer and
// hurts what it hits first (not the character's own body) by a random
// damage..2 x damage: the player (layer 11), the player's lean collider
// (layer 20), other characters (layer 13) or props (layer 0).

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
class GameObject;
class Transform;
}  // namespace eng

class AI;
class FPSRigidBodyWalker;
class WeaponEffects;

class NPCAttack : public eng::Behaviour {
 public:
  eng::Handle<AI> AIComponent;
  eng::Handle<WeaponEffects> WeaponEffectsComponent;
  eng::Handle<FPSRigidBodyWalker> FPSWalker;
  eng::Handle<eng::GameObject> playerObj;
  eng::Handle<eng::Transform> myTransform;
  eng::Vec3 targetPos{0};
  float range = 100.0f;
  float inaccuracy = 0.5f;
  /// Seconds between shots.
  float fireRate = 0.097f;
  int burstShots = 3;
  bool randomShots = false;
  float force = 20.0f;
  float damage = 10.0f;
  bool isMeleeAttack = false;
  float damageAmt = 0.0f;
  bool doneShooting = true;
  int shotsFired = 0;
  /// Game time of the last shot.
  float shootStartTime = -16.0f;
  eng::Handle<eng::GameObject> muzzleFlash;
  eng::AudioClip firesnd;
  /// The shot's pitch is random fireFxRandPitch..1.
  float fireFxRandPitch = 0.86f;
  eng::Handle<eng::AudioSource> aSource;

  void awake() override;
  void start() override;
  /// One shot, when fireRate has passed since the last.
  void Fire();
};
