#pragma once
// A gun lying in the world (a package character's dropped weapon, or one a
// WeaponSpawn placed). It finds its inventory entry at start and never
// collides with the player. Nothing in the game picks it up; a dropped gun
// goes away through DestroyWeapon.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class WeaponPickup : public eng::Behaviour {
 public:
  /// The inventory entry of the same weapon (found at start).
  eng::Handle<eng::GameObject> weaponObj;
  eng::Handle<eng::Transform> myTransform;
  /// The weapon (gun index) this pickup stands for.
  int weaponNumber = 0;
  int weaponToDrop = 0;
  bool removeOnUse = true;
  float removeTime = 0.0f;
  float startTime = 0.0f;
  eng::AudioClip pickupSound;
  eng::AudioClip fullSound;
  std::string weaponPickupReticle;

  void start() override;
  /// Waits `waitTime` seconds of game time, frees what is stuck in the
  /// pickup and destroys it.
  eng::Routine DestroyWeapon(float waitTime);
  /// Bullet marks stuck in the pickup go back to the pool; arrows come loose.
  void FreePooledObjects();
};
