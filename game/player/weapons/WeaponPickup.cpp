/*
 * Ties a gun in the world to its inventory entry by matching weapon numbers, then stops it
 * colliding with the player's capsule. Removal is a separate routine that waits, releases stuck
 * decals and arrows, and then destroys the object.
 */
#include "game/player/weapons/WeaponPickup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/player/body/CameraControl.h"
#include "game/player/weapons/ArrowObject.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/weapons/FadeOutDecals.h"
#include "game/player/body/PlayerRigLinks.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"

void WeaponPickup::start() {
  myTransform = &transform();
  // The inventory sits on the main camera's weapon object.
  const PlayerWeapons* inventory = nullptr;
  if (eng::Camera* cam = eng::Camera::main())
    if (const CameraControl* control = cam->getComponent<CameraControl>())
      if (eng::GameObject* weapons = control->weaponObj.get()) inventory = weapons->getComponent<PlayerWeapons>();
  if (inventory) {
    // The first entry with an equal number wins. Empty slots and entries without a WeaponBehavior
    // are passed over, and with no match weaponObj keeps the value it had.
    for (const eng::Handle<eng::GameObject>& entry : inventory->weaponOrder) {
      const WeaponBehavior* w = entry ? entry->getComponent<WeaponBehavior>() : nullptr;
      if (w && w->weaponNumber == weaponNumber) {
        weaponObj = entry;
        break;
      }
    }
  }
  const PlayerRigLinks rig = PlayerRigLinks::find();
  if (const FPSRigidBodyWalker* walker = rig.walker.get()) {
    eng::Collider* mine = getComponent<eng::Collider>();
    eng::CharacterController* capsule = walker->capsule.get();
    // Both colliders must exist and the player object must be active, otherwise the pair is left
    // as it is.
    if (mine && capsule && rig.playerObj && rig.playerObj->activeInHierarchy())
      eng::Physics::ignoreCollision(*mine, *capsule);
  }
}

eng::Routine WeaponPickup::DestroyWeapon(float waitTime) {
  startTime = eng::Time::time();
  co_await eng::waitSeconds(waitTime);
  // Comes before the destroy because both release calls work on this object.
  FreePooledObjects();
  world().destroy(&gameObject());
}

void WeaponPickup::FreePooledObjects() {
  FadeOutDecals::ReturnStuckDecals(gameObject());
  ArrowObject::LoosenStuckArrows(gameObject());
}
