#pragma once
// The player's rig (PlayerRigFixture) with what hits need around it: the
// weapon object with its WeaponEffects (an impact object per surface, each
// with one particle system, and the explosion object), an object pool with
// the one-shot sound slot 0, and helpers that build props and hits.
//
// Builders set fields inside a build scope, as a scene would, so that the
// components wake with them.

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/deviceinfo.h"
#include "game/player/weapons/BrelObjectPool.h"
#include "game/player/body/CameraControl.h"
#include "game/player/weapons/TempAudioTimer.h"
#include "game/player/weapons/WeaponEffects.h"
#include "tests/game/player/body/PlayerRigFixture.h"

namespace range_test {

inline constexpr const char* kSoundTemplate = "Test One-Shot Sound";

/// A particle system that emits nothing by itself: every particle comes from
/// a burst, one particle per burst.
inline eng::ParticleSystem& quietSystem(eng::GameObject& o) {
  eng::ParticleSystem& ps = o.addComponent<eng::ParticleSystem>();
  ps.playOnAwake = false;
  ps.rateOverTime = 1.0f;
  ps.startLifetime = 1.0f;
  return ps;
}

struct Range : player_test::Rig {
  eng::GameObject* weaponsObject = nullptr;
  WeaponEffects* effects = nullptr;
  BrelObjectPool* pool = nullptr;
  eng::GameObject* fleshImpact = nullptr;
  eng::GameObject* stoneImpact = nullptr;
  eng::GameObject* metalImpact = nullptr;
  eng::GameObject* explosion = nullptr;
  /// Open while a test builds objects whose fields must be set before they wake.
  std::optional<eng::World::BuildScope> building;

  /// `slots` are the pool's slots after slot 0 (the one-shot sounds).
  explicit Range(int tier = 8, std::vector<MultiDimensionalPool> slots = {}) : Rig({0, 0, 0}) {
    deviceinfo::deviceLevel = tier;
    world.defineTemplate(kSoundTemplate, [](eng::World& w) -> eng::GameObject& {
      eng::GameObject& o = w.create("One-Shot Sound");
      o.addComponent<eng::AudioSource>().playOnAwake = false;
      o.addComponent<TempAudioTimer>();
      return o;
    });

    eng::World::BuildScope scope(world);
    weaponsObject = &world.create("Weapons");
    camera->getComponent<CameraControl>()->weaponObj = weaponsObject;
    effects = &weaponsObject->addComponent<WeaponEffects>();
    auto impact = [&](const char* name) {
      eng::GameObject& o = world.create(name);
      quietSystem(o);
      return &o;
    };
    fleshImpact = impact("Flesh Impact");
    stoneImpact = impact("Stone Impact");
    metalImpact = impact("Metal Impact");
    explosion = impact("Explosion");
    effects->fleshImpact = fleshImpact;
    effects->stoneImpact = stoneImpact;
    effects->metalImpact = metalImpact;
    effects->explosion = explosion;

    eng::GameObject& poolObject = world.create("Object Pool");
    poolObject.transform().setPosition({0, -50, 0});
    pool = &poolObject.addComponent<BrelObjectPool>();
    pool->objRegistry.push_back({kSoundTemplate, 4, 0, false, {}});
    for (MultiDimensionalPool& slot : slots) pool->objRegistry.push_back(std::move(slot));
  }

  /// A prop with a box collider on `layer` at `position`.
  eng::GameObject& prop(const char* name, eng::Vec3 position, int layer = 0, eng::Vec3 size = {1, 1, 1}) {
    eng::GameObject& o = world.create(name);
    o.setLayer(layer);
    o.transform().setPosition(position);
    o.addComponent<eng::BoxCollider>().setSize(size);
    return o;
  }

  /// A hit on the object's collider at `point`, facing the camera.
  static eng::RaycastHit hitOn(eng::GameObject& o, eng::Vec3 point) {
    eng::RaycastHit hit;
    hit.collider = o.getComponent<eng::Collider>();
    hit.point = point;
    hit.normal = {0, 0, -1};
    hit.rigidbody = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &o.transform();
    return hit;
  }
  static eng::RaycastHit hitOn(eng::GameObject& o) { return hitOn(o, o.transform().position()); }

  /// The hit marker showed since `since` (game seconds).
  bool markerShownSince(float since) const { return player->hitTime >= since; }
  int particles(const eng::GameObject* o) const {
    return o ? o->getComponent<eng::ParticleSystem>()->particleCount() : 0;
  }
};

}  // namespace range_test
