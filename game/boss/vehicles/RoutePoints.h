#pragma once
// The route points and the turret of the ground vehicles.
//
// Truck_SpawnCharacter: a truck (tagged "Truck") entering it has the live
// director unload six soldiers at its CharacterSpawn. Vahical_Destroy: a
// "cube" marker it enters loses its collider. tankface: the turret turns to
// the player each frame and shows its muzzle flash.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace eng

class Truck_SpawnCharacter : public eng::Behaviour {
 public:
  /// Not read.
  eng::Handle<eng::Rigidbody> rb;
  eng::Handle<eng::Transform> CharacterSpawn;
  void onTriggerEnter(eng::Collider& other) override;
};

class Vahical_Destroy : public eng::Behaviour {
 public:
  /// Not read.
  eng::Handle<eng::Rigidbody> rb;
  void onTriggerEnter(eng::Collider& other) override;
};

class tankface : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> Player;
  eng::Handle<eng::GameObject> MuzzleFlash;
  void update() override;
};
