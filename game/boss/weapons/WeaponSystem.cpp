/*
 * Gives weapon code one way to make and remove objects, with or without a pool in the scene. The
 * manager fills the static handles in awake, and spawn and release consult the pool handle on each
 * call, so a spawn made before that awake does not see this scene's pool.
 */
#include "game/boss/weapons/WeaponSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/boss/weapons/FinderPool1.h"
#include "game/boss/weapons/ObjectPool.h"

using namespace eng;

namespace OstrevaneWeaponSystemTank {

GameObject* WeaponSystem::spawn(std::string_view prefab, Vec3 position, Quat rotation, float lifeTime) {
  if (prefab.empty()) return nullptr;
  if (ObjectPoolManager1* pool = Pool.get()) return pool->Instantiate(prefab, position, rotation, lifeTime);
  World& world = World::current();
  GameObject* made = world.instantiate(prefab, position, rotation);
  if (made && lifeTime > 0) world.destroy(made, lifeTime);
  return made;
}

void WeaponSystem::release(GameObject& object) {
  // Both the component and a live pool are needed. A pooled object whose pool has gone is
  // destroyed like any other.
  if (ObjectPool1* tag = object.getComponent<ObjectPool1>(); tag && Pool) {
    tag->OnDestroyed();
    return;
  }
  object.world().destroy(&object);
}

void WeaponSystemManager1::awake() {
  World& world = World::current();
  WeaponSystem::Pool = world.findObjectOfType<ObjectPoolManager1>(true);
  WeaponSystem::Finder = world.findObjectOfType<FinderPool1>(true);
}

void WeaponSystemManager1::onDestroy() {
  if (ObjectPoolManager1* pool = WeaponSystem::Pool.get()) pool->ClearPool();
  if (FinderPool1* finder = WeaponSystem::Finder.get()) finder->ClearTarget();
}

}  // namespace OstrevaneWeaponSystemTank
