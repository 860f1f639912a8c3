// The weapon system's scene components: the turret look and the spawner.

#include "game/boss/weapons/WeaponSystemDemos.h"

#include <gtest/gtest.h>

#include "game/boss/weapons/WeaponController1.h"
#include "tests/game/boss/weapons/WeaponRangeFixture.h"

using qm::test::WeaponRangeFixture;
namespace ows = OstrevaneWeaponSystemTank;

namespace {

// The shooter carries both the controller and the look component, and the two players stand at
// different distances so that the choice of target shows. Time runs in two stretches, 1.0 s and
// then 2.5 s.
TEST(AILook, a_turret_turns_on_the_nearest_target_fires_and_drops_it_after_three_seconds) {
  WeaponRangeFixture f;
  // With no missile in the list, firing is read from Ammo falling below AmmoMax.
  f.launcher.Missile.clear();
  eng::GameObject& near = f.w.create("Player Near");
  near.tag = "Player";
  near.transform().setPosition({10, 0, 0});
  eng::GameObject& far = f.w.create("Player Far");
  far.tag = "Player";
  far.transform().setPosition({0, 0, 40});
  ows::AILook* look = nullptr;
  {
    eng::World::BuildScope scope(f.w);
    f.shooter.addComponent<ows::WeaponController1>().TargetTag = {"Player"};
    look = &f.shooter.addComponent<ows::AILook>();
  }
  f.h.seconds(1.0);
  EXPECT_EQ(look->Target.get(), &near);
  EXPECT_LT(f.launcher.Ammo, f.launcher.AmmoMax) << "it fires while it has a target";
  // For a unit vector 0.5 is the cosine of 60 degrees, so the turret must point within 60 degrees
  // of the x axis, where the near player stands.
  EXPECT_GT(f.shooter.transform().forward().x, 0.5f) << "turned toward the target";
  near.transform().setPosition({0, 0, 2000});  // out of reach once dropped
  // This brings the total to 3.5 s, past the three-second hold. The far player at 40 is then the
  // closer one, since the near player now stands at 2000.
  f.h.seconds(2.5);
  EXPECT_EQ(look->Target.get(), &far);
}

TEST(EnemySpawner, spawns_after_its_delay_then_every_spawn_time_while_there_are_too_few_and_each_is_tougher) {
  WeaponRangeFixture f;
  f.w.defineTemplate("Drone", [](eng::World& w) -> eng::GameObject& {
    eng::GameObject& o = w.create("Drone");
    o.tag = "Enemy";
    o.addComponent<ows::TankDamageManager>();
    return o;
  });
  ows::EnemySpawner* spawner = nullptr;
  {
    eng::World::BuildScope scope(f.w);
    spawner = &f.w.create("Spawner").addComponent<ows::EnemySpawner>();
    spawner->ObjectSpawn = "Drone";
    spawner->ObjectCount = 3;  // the range's target is one already
    spawner->TimeSpawn = 5;
    spawner->Radiun = 4;
    spawner->RandomScale = false;
  }
  // The two checks bracket the first spawn between 2.9 and 3.1 s.
  f.h.seconds(2.9);
  EXPECT_EQ(f.all("Drone"), 0);
  f.h.seconds(0.2);
  EXPECT_EQ(f.all("Drone"), 1);
  // At 8.1 s one further TimeSpawn of 5 s has passed since the first spawn.
  f.h.seconds(5.0);
  EXPECT_EQ(f.all("Drone"), 2);
  // Two more intervals pass. The range's target plus two drones make 3, which equals ObjectCount,
  // so the spawner holds back.
  f.h.seconds(10.0);
  EXPECT_EQ(f.all("Drone"), 2) << "three enemies stand: no more spawns";
  // The maximum is taken because the order of the tag search is not relied on. The tougher drone
  // has 100 + 1 = 101.
  int toughest = 0;
  for (eng::GameObject* o : f.w.findAllWithTag("Enemy"))
    if (o->name == "Drone") toughest = std::max(toughest, o->getComponent<ows::TankDamageManager>()->HP);
  EXPECT_EQ(toughest, 101) << "the second spawn adds 1 (1 x 1.7, cut)";
}

}  // namespace
