#pragma once
// The player's rocket pieces: GetRocket (on a projectile: a hit on an
// ammunition crate tagged "Cube" gives one more rocket; it leaves a spark
// and goes 3 s later), Rocket_launcher (the prop fired by the space key)
// and Rocketblast (a blast that gives every soldier in range its hit
// reaction).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Animation;
class GameObject;
class Transform;
}  // namespace eng

class GetRocket : public eng::Behaviour {
 public:
  std::string bloodSpark;
  std::string BulletSpark;

  void onCollisionEnter(const eng::Collision& collision) override;
};

class Rocket_launcher : public eng::Behaviour {
 public:
  /// Rocket template with a physics body.
  std::string rocketPrefab;
  eng::Handle<eng::Transform> rocketSpawnPoint;
  float bulletSpeed = 10.0f;
  eng::Handle<eng::Animation> gunAnimation;
  std::string Fireclip = "Fire";
  /// Not read.
  float fireDelay = 5.0f;

  Rocket_launcher();

  void update() override;
  void Fire();
};

class Rocketblast : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> Blast;
  /// Not read.
  eng::Handle<eng::GameObject> Rocket;
  /// Blast radius.
  float range = 10.0f;

  void onCollisionEnter(const eng::Collision& collision) override;
};
