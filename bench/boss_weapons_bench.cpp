// The boss-mode gun station firing at a line of vehicles: the machine gun on
// auto fire, the rocket launcher locked and firing, every round and rocket
// from the pool. After warm-up the pool must not grow (rapid fire creates
// no objects), and the station's frame stays well inside the boss wave's
// 0.5 ms budget.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/Budget.h"
#include "content/templates/BossGunTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "game/boss/player/PlayerWapon.h"
#include "game/boss/weapons/ObjectPool.h"
#include "game/boss/weapons/TankDamageManager.h"
#include "game/boss/weapons/TankWeaponLauncher.h"
#include "game/boss/weapons/WeaponSystem.h"

namespace {

namespace ows = OstrevaneWeaponSystemTank;

struct Station {
  eng::World world;
  PlayerWapon* gun = nullptr;

  Station() {
    eng::Log::setEnabled(false);
    eng::Random::seed(7);
    eng::Prefs::setString("AutoShootStatus", "Enabled");
    content::defineBossGunTemplates(world);
    world.instantiate(content::kBossWeaponSystem);
    eng::GameObject* rig = world.instantiate(content::kBossPlayerRig, {0, 0, 0}, eng::kIdentity);
    gun = rig->getComponent<PlayerWapon>();
    for (int i = 0; i < 10; ++i) {
      eng::GameObject& tank = world.create("Tank");
      tank.tag = "Enemy";
      tank.transform().setPosition({static_cast<float>(i - 5) * 4.0f, 1.6f, 60.0f});
      tank.addComponent<eng::BoxCollider>().setSize({3, 3, 3});
      tank.addComponent<ows::TankDamageManager>().HP = 1 << 30;
    }
    for (int i = 0; i < 600; ++i) world.step();  // warm the pool
  }
  size_t pooled() const { return ows::WeaponSystem::Pool ? ows::WeaponSystem::Pool->usedObject->size() : 0; }
};

void BM_BossGunStationFrame(benchmark::State& state) {
  Station s;
  ows::TankWeaponLauncher* rockets = s.gun->RPGLauncher.get();
  for (auto _ : state) {
    rockets->fireEnter();
    s.world.step();
  }
  state.counters["pooled_objects"] = static_cast<double>(s.pooled());
}
BENCHMARK(BM_BossGunStationFrame)->Unit(benchmark::kMicrosecond);

void BM_BossGunStationBudget(benchmark::State& state) {
  for (auto _ : state) {
    Station s;
    const size_t before = s.pooled();
    const double frame = bench::medianCpuSecondsPerCall([&] { s.world.step(); }, 5, 120);
    bench::reportCost("boss gun station frame (auto fire on 10 targets, pooled rounds)", frame, 0.5e-3, 5);
    if (s.pooled() != before) std::printf("boss gun station: the pool grew from %zu to %zu after warm-up\n", before, s.pooled());
  }
}
BENCHMARK(BM_BossGunStationBudget)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
