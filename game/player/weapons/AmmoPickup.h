#pragma once
// Ammunition for one weapon lying in the world; also on every arrow, enabled
// once the arrow has stuck. A scene binding (a "use" button, a trigger)
// reaches PickUpItem: it tops the weapon's reserve up by ammoToAdd, never
// past maxAmmo, and with removeOnUse the pickup is used up. On a weapon
// whose reserve is full it only plays fullSound and stays.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class PlayerWeapons;
class WeaponBehavior;

class AmmoPickup : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> weaponObj;
  eng::Handle<WeaponBehavior> WeaponBehaviorComponent;
  eng::Handle<PlayerWeapons> PlayerWeaponsComponent;
  eng::Handle<eng::Transform> myTransform;
  /// The weapon (gun index) the ammunition is for.
  int weaponNumber = 0;
  /// Pool slot when the pickup is a pooled copy (an arrow), 0 otherwise.
  int objectPoolIndex = 0;
  bool removeOnUse = true;
  eng::AudioClip pickupSound;
  eng::AudioClip fullSound;
  int ammoToAdd = 30;
  std::string ammoPickupReticle;

  void awake() override;
  void start() override;
  void PickUpItem();
  /// Bullet marks stuck in the pickup go back to the pool; arrows come loose.
  void FreePooledObjects();

 private:
  void findLinks();
};
