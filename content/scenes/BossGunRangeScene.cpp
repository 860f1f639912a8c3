/*
 * Sets up a small firing range and reports on it by polling. The builder makes the ground, the
 * targets and the player rig, then gives a probe handles to the jeep and the gun. Each frame the
 * probe compares their current values with the ones it last remembered and logs the differences.
 */
#include "content/scenes/BossGunRangeScene.h"

#include <fmt/format.h>

#include <string>

#include "content/templates/BossGunTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/boss/player/Health.h"
#include "game/boss/player/PlayerWapon.h"
#include "game/boss/weapons/TankDamageManager.h"
#include "game/boss/weapons/TankWeaponLauncher.h"

namespace content {
namespace {

namespace ows = OstrevaneWeaponSystemTank;

class BossRangeProbe : public eng::Behaviour {
 public:
  eng::Handle<ows::TankDamageManager> jeep;
  eng::Handle<PlayerWapon> gun;

  void update() override {
    if (const ows::TankDamageManager* j = jeep.get()) {
      // The remembered value changes only when a line is logged, so a hit inside the half second
      // is delayed, not lost: after a line at 1.0 s, a hit at 1.2 s shows at 1.5 s with the latest
      // total.
      if (j->HP != jeepHp_ && eng::Time::time() >= nextJeepLog_) {
        jeepHp_ = j->HP;
        nextJeepLog_ = eng::Time::time() + 0.5f;
        eng::Log::info(fmt::format("boss range: Jeep hit points {}", j->HP));
      }
      if (j->isDead && !jeepDead_) {
        jeepDead_ = true;
        eng::Log::info("boss range: Jeep destroyed");
      }
    }
    const PlayerWapon* g = gun.get();
    if (!g) return;
    // Ordinary shots stay silent. With a magazine of 30, going from 30 to 29 logs nothing, while 1
    // to 0 and 0 to 30 do.
    const bool edge = g->bulletsLeft == 0 || (g->bulletsLeft == g->magazineSize && magazine_ != g->magazineSize);
    if (g->bulletsLeft != magazine_ && edge) eng::Log::info(fmt::format("boss range: magazine {}", g->bulletsLeft));
    magazine_ = g->bulletsLeft;
    // The starting -1 differs from both states, so the first look logs the current mode.
    if (g->AutoFire ? autoFire_ != 1 : autoFire_ != 0)
      eng::Log::info(g->AutoFire ? "boss range: auto fire on" : "boss range: auto fire off");
    autoFire_ = g->AutoFire ? 1 : 0;
    if (const ows::TankWeaponLauncher* rockets = g->RPGLauncher.get(); rockets && rockets->Ammo != rockets_) {
      rockets_ = rockets->Ammo;
      eng::Log::info(fmt::format("boss range: rockets {}", rockets_));
    }
    if (const Health* h = g->gameObject().getComponentInChildren<Health>()) {
      // Compared as whole numbers, so changes within the same whole point are not logged.
      const int health = static_cast<int>(h->PlayerHealth);
      if (health != health_) eng::Log::info(fmt::format("boss range: player health {}", health));
      health_ = health;
    }
  }

 private:
  int jeepHp_ = -1;
  float nextJeepLog_ = 0.0f;
  bool jeepDead_ = false;
  int magazine_ = -1;
  int autoFire_ = -1;  // not seen yet
  int rockets_ = -1;
  int health_ = -1;
};

eng::GameObject& box(eng::World& world, const char* name, eng::Vec3 at, eng::Vec3 size, const char* tag) {
  eng::GameObject& o = world.create(name);
  o.tag = tag;
  o.transform().setPosition(at);
  o.addComponent<eng::BoxCollider>().setSize(size);
  return o;
}

}  // namespace

void buildBossGunRange(eng::World& world) {
  // One metre thick and centred at -0.5, so its top face lies at height 0, where the rig stands.
  box(world, "Ground", {0, -0.5f, 0}, {200, 1, 200}, "Untagged").setLayer(kBossTerrainLayer);
  world.instantiate(kBossWeaponSystem);
  eng::GameObject* rig = world.instantiate(kBossPlayerRig, {0, 0, 0}, eng::kIdentity);
  eng::GameObject& jeep = box(world, "Jeep", {0, 1.6f, 40}, {3, 3, 3}, "Enemy");
  ows::TankDamageManager& jeepHp = jeep.addComponent<ows::TankDamageManager>();
  jeepHp.HP = 2000;
  box(world, "Tank", {-14, 1.6f, 40}, {4, 3, 5}, "Tank");
  box(world, "Ammo Crate", {14, 1.6f, 30}, {1, 1, 1}, "Cube");
  BossRangeProbe& probe = world.create("Boss Range Probe").addComponent<BossRangeProbe>();
  probe.jeep = &jeepHp;
  // Without a rig the gun handle stays empty and the probe reports only on the jeep.
  if (rig) probe.gun = rig->getComponent<PlayerWapon>();
}

}  // namespace content
