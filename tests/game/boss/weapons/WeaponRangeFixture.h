/*
 * Builds a complete firing scene in its constructor and leaves it before the first frame, so a
 * test can still change fields and add templates before the pool starts. A test then runs a frame,
 * waits for the launcher's gate to open, fires and lets time pass. The launcher spawns its
 * projectile by template name, through the pool if there is one. The outcome is read from the
 * target's hit points and by counting root objects by name.
 */
#pragma once
// A small boss-mode weapon range: the weapon-system object with its pool
// and finder, a launcher at the origin facing +z, a target box 10 m ahead
// with hit points, and projectile templates as the boss scene defines them.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/boss/weapons/FinderPool1.h"
#include "game/boss/weapons/MoverMissile1.h"
#include "game/boss/weapons/ObjectPool.h"
#include "game/boss/weapons/TankBulletMover.h"
#include "game/boss/weapons/TankDamage.h"
#include "game/boss/weapons/TankDamageManager.h"
#include "game/boss/weapons/TankWeaponLauncher.h"
#include "game/boss/weapons/WeaponSystem.h"
#include "tests/support/SimHarness.h"

namespace qm::test {

namespace ows = OstrevaneWeaponSystemTank;

// The members are initialised from top to bottom and each builds on earlier ones, so their order
// matters. The launcher hangs under the shooter, which makes the shooter the root and therefore
// the owner of what is fired.
struct WeaponRangeFixture {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  eng::GameObject& system = w.create("Weapon System");
  eng::GameObject& shooter = w.create("Shooter");
  eng::GameObject& launcherObject = w.create("Launcher", &shooter.transform());
  ows::TankWeaponLauncher& launcher = launcherObject.addComponent<ows::TankWeaponLauncher>();
  eng::GameObject& target = w.create("Target");
  ows::TankDamageManager& targetHealth = target.addComponent<ows::TankDamageManager>();

  // Passing false leaves the system object empty; projectiles are then made for each shot and
  // destroyed afterwards.
  explicit WeaponRangeFixture(bool withPool = true) {
    if (withPool) {
      system.addComponent<ows::ObjectPoolManager1>();
      system.addComponent<ows::FinderPool1>();
      system.addComponent<ows::WeaponSystemManager1>();
    }
    defineProjectiles();
    target.tag = "Enemy";
    target.transform().setPosition({0, 0, 10});
    // Two metres deep around z = 10, so the near face is at 9. The width of 4 m leaves room for a
    // shot that is slightly off.
    target.addComponent<eng::BoxCollider>().setSize({4, 4, 2});
    launcher.Missile = "Shell Round";
    // No scatter, so tests can expect exact directions and hits.
    launcher.Spread = 0;
    launcher.Ammo = launcher.AmmoMax = 30;
  }

  void defineProjectiles() {
    w.defineTemplate("Shell Round", [](eng::World& world) -> eng::GameObject& {
      eng::GameObject& o = world.create("Shell Round");
      o.tag = "Shell";
      o.addComponent<eng::SphereCollider>().setRadius(0.2f);
      eng::Rigidbody& body = o.addComponent<eng::Rigidbody>();
      body.setUseGravity(false);
      o.addComponent<ows::ObjectPool1>();
      ows::TankBulletMover& mover = o.addComponent<ows::TankBulletMover>();
      // Speed and limit are equal, so the shell holds 20 m/s from the start and flight times can
      // be worked out: 9 m take 0.45 s.
      mover.Speed = mover.SpeedMax = 20.0f;
      mover.Lifetime = 3;
      o.addComponent<ows::TankDamage>().Effect = "Blast";
      return o;
    });
    w.defineTemplate("Homing Missile", [](eng::World& world) -> eng::GameObject& {
      eng::GameObject& o = world.create("Homing Missile");
      o.tag = "Missile";
      o.addComponent<eng::SphereCollider>().setRadius(0.2f);
      eng::Rigidbody& body = o.addComponent<eng::Rigidbody>();
      body.setUseGravity(false);
      o.addComponent<ows::ObjectPool1>();
      ows::MoverMissile1& mover = o.addComponent<ows::MoverMissile1>();
      // Without noise the homing path is the same in each run.
      mover.Noise = eng::Vec3(0);
      mover.Speed = mover.SpeedMax = 600.0f;  // 12 m/s at a 0.02 s step
      o.addComponent<ows::TankDamage>().Effect = "Blast";
      return o;
    });
    w.defineTemplate("Blast", [](eng::World& world) -> eng::GameObject& {
      eng::GameObject& o = world.create("Blast");
      // Lets a blast go back to the pool like the projectile that caused it.
      o.addComponent<ows::ObjectPool1>();
      return o;
    });
  }

  // Counts only objects in use at the root of the scene; something parented, such as a flash on a
  // muzzle, is not seen.
  int active(const std::string& name) const {
    int n = 0;
    for (eng::GameObject* o : w.rootObjects(w.activeScene().handle))
      if (o->name == name && o->activeSelf()) ++n;
    return n;
  }
  // Inactive objects count as well, so with a pool this tells how many it has made, and without
  // one whether an object is really gone.
  int all(const std::string& name) const {
    int n = 0;
    for (eng::GameObject* o : w.rootObjects(w.activeScene().handle))
      if (o->name == name) ++n;
    return n;
  }
};

}  // namespace qm::test
