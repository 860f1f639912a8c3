/*
 * Adds ammunition to the weapon whose number matches and then uses the pickup up. PickUpItem
 * relies on findLinks for the inventory and the weapon, and runs it again itself because the links
 * may not have been there at start.
 */
#include "game/player/weapons/AmmoPickup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/player/body/CameraControl.h"
#include "game/player/weapons/ArrowObject.h"
#include "game/player/weapons/BrelObjectPool.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/weapons/FadeOutDecals.h"
#include "game/player/weapons/PlayAudioAtPos.h"
#include "game/player/body/PlayerRigLinks.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"

void AmmoPickup::awake() {
  myTransform = &transform();
  method("PickUpItem", [this] { PickUpItem(); });
}

void AmmoPickup::start() {
  findLinks();
  const PlayerRigLinks rig = PlayerRigLinks::find();
  const FPSRigidBodyWalker* walker = rig.walker.get();
  eng::Collider* mine = getComponent<eng::Collider>();
  // Keeps the pickup from blocking or pushing the player who walks over it.
  if (walker && walker->capsule && mine) eng::Physics::ignoreCollision(*mine, *walker->capsule);
}

void AmmoPickup::findLinks() {
  // The inventory sits on the main camera's weapon object.
  if (!PlayerWeaponsComponent)
    if (eng::Camera* cam = eng::Camera::main())
      if (const CameraControl* control = cam->getComponent<CameraControl>())
        if (eng::GameObject* weapons = control->weaponObj.get())
          PlayerWeaponsComponent = weapons->getComponent<PlayerWeapons>();
  const PlayerWeapons* inventory = PlayerWeaponsComponent.get();
  // Stops when there is no inventory to search or the weapon is already known, so repeated calls
  // stay cheap.
  if (!inventory || WeaponBehaviorComponent) return;
  for (const eng::Handle<eng::GameObject>& entry : inventory->weaponOrder) {
    WeaponBehavior* w = entry ? entry->getComponent<WeaponBehavior>() : nullptr;
    if (w && w->weaponNumber == weaponNumber) {
      weaponObj = entry;
      WeaponBehaviorComponent = w;
      return;
    }
  }
}

void AmmoPickup::PickUpItem() {
  findLinks();
  WeaponBehavior* weapon = WeaponBehaviorComponent.get();
  // Without a matching weapon the pickup stays in the world, silent and unused.
  if (!weapon) return;
  const eng::Vec3 at = transform().position();
  if (weapon->ammo >= weapon->maxAmmo) {
    if (fullSound) PlayAudioAtPos::PlayClipAt(fullSound, at, 0.75f, 1.0f, 1.0f, 1.0f, 500.0f);
    return;
  }
  // What exceeds the limit is lost: a reserve of 80 with a maximum of 100 takes 20 of the 30
  // rounds.
  weapon->ammo = std::min(weapon->ammo + ammoToAdd, weapon->maxAmmo);
  eng::Log::info("pickup item ammo to add");
  if (pickupSound) PlayAudioAtPos::PlayClipAt(pickupSound, at, 0.75f, 1.0f, 1.0f, 1.0f, 500.0f);
  // Ammunition for an unowned weapon without a magazine (grenades, arrows)
  // hands the player that weapon.
  if (!weapon->doReload && !weapon->haveWeapon && !weapon->nonReloadWeapon) {
    weapon->haveWeapon = true;
    if (PlayerWeapons* inventory = PlayerWeaponsComponent.get()) inventory->SelectWeapon(weaponNumber, false, false);
  }
  if (!removeOnUse) return;
  // Done before the pool or the destruction takes the object, or the marks and arrows stuck in it
  // would go with it.
  FreePooledObjects();
  if (objectPoolIndex != 0) {
    if (BrelObjectPool* pool = BrelObjectPool::instance.get())
      if (pool->RecyclePooledObj(objectPoolIndex, &gameObject())) return;
  }
  // Reached by a pickup without a pool slot, and by a pooled one when the pool is missing or
  // refuses it.
  world().destroy(&gameObject());
}

void AmmoPickup::FreePooledObjects() {
  FadeOutDecals::ReturnStuckDecals(gameObject());
  ArrowObject::LoosenStuckArrows(gameObject());
}
