#pragma once
// The enemies' simple shots at the boss-mode player: BulletMovement (a rifle
// bullet that hurts the player on every contact while the level runs and
// goes after 4 s), TankBullet (a tank shell: half a point per contact, never
// below 5), EnemyRocket (a rocket's contact with the player) and
// rocketDestroy (a rocket that vanishes in a truck's trigger).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Collider;
class Rigidbody;
struct Collision;
class Transform;
}  // namespace eng

class BulletMovement : public eng::Behaviour {
 public:
  bool RigidbodyProjectile = false;
  /// Not read.
  int Lifetime = 0;
  float Speed = 80.0f;
  float SpeedMax = 80.0f;
  float SpeedMult = 1.0f;
  /// Copy of Speed at creation; not read.
  float speedTemp = 0.0f;
  eng::Handle<eng::Rigidbody> rigidBody;
  /// Not read.
  eng::Handle<eng::Transform> Enemy;

  BulletMovement();

  void start() override;
  void fixedUpdate() override;
  void onCollisionEnter(const eng::Collision& collision) override;
};

class TankBullet : public eng::Behaviour {
 public:
  /// Seconds until the shell goes.
  float life = 4.0f;
  /// Not read.
  eng::Handle<eng::Transform> player;

  void awake() override;
  void onCollisionEnter(const eng::Collision& collision) override;
};

/// An enemy rocket: on entering the player's trigger it is an enemy-rocket
/// contact on the player's health.
class EnemyRocket : public eng::Behaviour {
 public:
  void onTriggerEnter(eng::Collider& other) override;
};

class rocketDestroy : public eng::Behaviour {
 public:
  void onTriggerEnter(eng::Collider& other) override;
};
