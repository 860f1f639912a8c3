/*
 * Builds the copies of each slot once at start, switched off under this object, and afterwards
 * only moves, switches and reparents them. Spawning advances the slot's cursor and recycling
 * leaves it alone, so a copy handed back early still waits its turn. The static calls reach the
 * pool through instance, which awake sets, and so work without a reference to it.
 */
#include "game/player/weapons/BrelObjectPool.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/body/PlayerRigLinks.h"
#include "game/player/weapons/ArrowObject.h"

void BrelObjectPool::awake() {
  instance = this;
  myTransform = &transform();
}

void BrelObjectPool::onDestroy() {
  // Another pool may have taken over instance in its own awake; the test keeps the end of this one
  // from clearing that.
  if (instance.get() == this) instance.reset();
}

void BrelObjectPool::start() {
  // The player's body: the rig of the main camera (the level organiser's
  // player in a gameplay template is that same rig).
  const PlayerRigLinks rig = PlayerRigLinks::find();
  if (const FPSRigidBodyWalker* walker = rig.walker.get()) FPSWalkerCapsule = walker->capsule.get();
  for (MultiDimensionalPool& slot : objRegistry) fill(slot);
}

void BrelObjectPool::fill(MultiDimensionalPool& slot) {
  slot.pooledObjs.clear();
  slot.nextActive = 0;
  if (slot.templateName.empty() || !world().hasTemplate(slot.templateName)) {
    if (!slot.templateName.empty())
      eng::Log::warning(fmt::format("BrelObjectPool: unknown template '{}'", slot.templateName));
    return;
  }
  const eng::Vec3 position = transform().position();
  const eng::Quat rotation = transform().rotation();
  for (int i = 0; i < slot.poolSize; ++i) {
    eng::GameObject* copy = world().instantiate(slot.templateName, position, rotation, &transform());
    // One failed copy ends the loop, so a slot can hold fewer than poolSize copies. Spawning
    // therefore wraps by the size of pooledObjs and not by poolSize.
    if (!copy) break;
    copy->setActive(false);
    slot.pooledObjs.emplace_back(copy);
  }
}

eng::GameObject* BrelObjectPool::SpawnPooledObj(int objRegIndex, eng::Vec3 spawnPosition, eng::Quat spawnRotation) {
  if (objRegIndex < 0 || objRegIndex >= static_cast<int>(objRegistry.size())) {
    eng::Log::warning(fmt::format("BrelObjectPool: no slot {}", objRegIndex));
    return nullptr;
  }
  MultiDimensionalPool& slot = objRegistry[static_cast<size_t>(objRegIndex)];
  if (slot.pooledObjs.empty()) return nullptr;
  if (slot.nextActive < 0 || slot.nextActive >= static_cast<int>(slot.pooledObjs.size())) slot.nextActive = 0;
  eng::GameObject* obj = slot.pooledObjs[static_cast<size_t>(slot.nextActive)].get();
  if (!obj || obj->isDestroying()) return nullptr;
  // With three copies the cursor runs 0, 1, 2, 0, so the fourth spawn takes the first copy again.
  slot.nextActive = (slot.nextActive + 1) % static_cast<int>(slot.pooledObjs.size());
  // Placed first, so a body wakes where it is meant to be.
  obj->transform().setPositionAndRotation(spawnPosition, spawnRotation);
  obj->setActive(true);
  // A switched-off collider leaves the physics world and forgets what it
  // ignored: the copy ignores the player again each time it comes out.
  if (slot.ignorePlayerCollision)
    if (eng::Collider* player = FPSWalkerCapsule.get())
      for (eng::Collider* c : obj->getComponentsInChildren<eng::Collider>()) eng::Physics::ignoreCollision(*c, *player);
  return obj;
}

eng::GameObject* BrelObjectPool::RecyclePooledObj(int objRegIndex, eng::GameObject* obj) {
  if (!obj || objRegIndex < 0 || objRegIndex >= static_cast<int>(objRegistry.size())) return nullptr;
  for (const eng::Handle<eng::GameObject>& copy : objRegistry[static_cast<size_t>(objRegIndex)].pooledObjs) {
    if (copy.get() != obj) continue;
    // Moving the copy under the pool detaches it from whatever carried it, so the end of that
    // object no longer takes the copy along.
    obj->transform().setParent(&transform(), true);
    obj->setActive(false);
    return obj;
  }
  return nullptr;
}

bool BrelObjectPool::RecycleProjectile(eng::GameObject& obj) {
  BrelObjectPool* pool = instance.get();
  const ArrowObject* arrow = obj.getComponent<ArrowObject>();
  // The slot number is the arrow's own, so it must be the slot the arrow was spawned from; with
  // another number the search finds no match and the result is false.
  return pool && arrow && pool->RecyclePooledObj(arrow->objectPoolIndex, &obj);
}

void BrelObjectPool::RecycleProjectilesIn(eng::GameObject& target) {
  if (!instance) return;
  for (ArrowObject* arrow : target.getComponentsInChildren<ArrowObject>()) RecycleProjectile(arrow->gameObject());
}
