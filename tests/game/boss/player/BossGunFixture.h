#pragma once
// A boss-mode gun station in a small test scene: the camera at the post
// looks down +z; a target box stands 20 m ahead and can be re-tagged or
// moved out of the aim; the machine-gun launcher and the look are wired as
// the boss scene wires them.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/boss/player/AutoAimAssist1.h"
#include "game/boss/player/MyCamera.h"
#include "game/boss/player/PlayerWapon.h"
#include "game/boss/weapons/TankWeaponLauncher.h"
#include "tests/support/SimHarness.h"

namespace qm::test {

struct BossGunFixture {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  eng::GameObject& station = w.create("Gun Station");
  eng::GameObject& rig = w.create("Player Rig");
  eng::GameObject& cameraObject = w.create("Boss Camera", &rig.transform());
  eng::Camera& camera = cameraObject.addComponent<eng::Camera>();
  MyCamera& look = cameraObject.addComponent<MyCamera>();
  AutoAimAssist1& assist = cameraObject.addComponent<AutoAimAssist1>();
  eng::GameObject& launcherObject = w.create("Machine Gun Launcher", &station.transform());
  OstrevaneWeaponSystemTank::TankWeaponLauncher& launcher =
      launcherObject.addComponent<OstrevaneWeaponSystemTank::TankWeaponLauncher>();
  eng::GameObject& attack = w.create("Attack Point", &station.transform());
  eng::GameObject& target = w.create("Target");
  eng::GameObject& fireButton = w.create("Fire Button");
  eng::GameObject& fireButton2 = w.create("Fire Button 2");
  eng::GameObject& fireEffect = w.create("Gun Fire");
  PlayerWapon* gun = nullptr;

  explicit BossGunFixture(int magazine = 30) {
    w.defineTemplate("Bullet Hole", [](eng::World& world) -> eng::GameObject& { return world.create("Bullet Hole"); });
    w.defineTemplate("Metal Spark", [](eng::World& world) -> eng::GameObject& { return world.create("Metal Spark"); });
    target.transform().setPosition({0, 0, 20});
    target.addComponent<eng::BoxCollider>().setSize({4, 4, 1});
    target.tag = "Enemy";
    assist.mainCamera = &cameraObject.transform();
    assist.smoothMouseLook = &look;
    eng::World::BuildScope scope(w);
    gun = &station.addComponent<PlayerWapon>();
    gun->magazineSize = magazine;
    gun->fpsCam = &camera;
    gun->attackPoint = &attack.transform();
    gun->GunFire = &launcher;
    gun->bulletHoleGraphic = "Bullet Hole";
    gun->MatelSpark = "Metal Spark";
    gun->Firebullet = &fireButton;
    gun->Firebullet2 = &fireButton2;
    gun->fire = &fireEffect;
    gun->mycamera = &look;
    gun->autoAimAssist1 = &assist;
  }

  /// Moves the target out of the aim: the ray meets empty space.
  void aimAtNothing() { target.transform().setPosition({100, 0, 20}); }
  int count(const std::string& name) const {
    int n = 0;
    for (eng::GameObject* o : w.rootObjects(w.activeScene().handle))
      if (o->name == name) ++n;
    return n;
  }
};

}  // namespace qm::test
