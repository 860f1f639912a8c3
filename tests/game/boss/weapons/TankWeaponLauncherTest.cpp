// The boss-mode launcher: its shot gate, magazine and reload, the freeze of
// a paused level, muzzles in turn, shells and lock-on.

#include "game/boss/weapons/TankWeaponLauncher.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "tests/game/boss/weapons/WeaponRangeFixture.h"

using qm::test::WeaponRangeFixture;

namespace {

TEST(TankWeaponLauncher, held_fire_shoots_in_the_first_frame_more_than_two_fire_rates_after_the_last_shot) {
  WeaponRangeFixture f;
  // With no missile named, a shot still spends ammunition but leaves no round in flight.
  f.launcher.Missile.clear();
  f.h.frames(1);
  f.launcher.fireEnter();
  std::vector<float> shots;
  int ammo = f.launcher.Ammo;
  for (int i = 0; i < 90; ++i) {
    f.h.frames(1);
    // A shot is recognised by the change in Ammo, so its time is known to within one frame. The
    // magazine of 30 cannot run out in these 90 frames, so no refill is mistaken for a shot.
    if (f.launcher.Ammo != ammo) shots.push_back(eng::Time::time());
    ammo = f.launcher.Ammo;
  }
  ASSERT_GE(shots.size(), 5u);
  for (size_t i = 1; i < shots.size(); ++i) {
    // At 60 frames a second, 12 frames make 0.2 s, which is not yet more than the limit; the 13th
    // makes about 0.217 s and fires. The upper bound of 0.225 s leaves room for that one frame and
    // no second.
    EXPECT_GT(shots[i] - shots[i - 1], 0.2f);
    EXPECT_LT(shots[i] - shots[i - 1], 0.2f + 1.5f / 60.0f);
  }
  f.launcher.fireExit();
  EXPECT_FALSE(f.launcher.Isfiring);
  EXPECT_FALSE(f.launcher.FireBtnDown);
}

TEST(TankWeaponLauncher, an_active_launcher_reloads_an_empty_magazine_and_an_inactive_one_never_does) {
  for (bool active : {true, false}) {
    WeaponRangeFixture f;
    f.launcher.OnActive = active;
    // Shots are a little over 0.2 s apart, so the 0.6 s of held fire below can empty two rounds.
    f.launcher.Ammo = f.launcher.AmmoMax = 2;
    f.launcher.ReloadTime = 1.0f;
    f.h.frames(1);
    f.launcher.fireEnter();
    f.h.seconds(0.6);
    // Fire is released before the reload ends, so the refilled magazine stays at 2 and can be
    // checked.
    f.launcher.fireExit();
    EXPECT_EQ(f.launcher.Ammo, 0) << active;
    EXPECT_EQ(f.launcher.Reloading, active);
    // The reload of 1 s began during the held fire, so this wait is sure to outlast it.
    f.h.seconds(1.1);
    EXPECT_EQ(f.launcher.Ammo, active ? 2 : 0) << active;
    EXPECT_FALSE(f.launcher.Reloading);
  }
}

TEST(TankWeaponLauncher, infinite_ammunition_fires_through_a_running_reload) {
  WeaponRangeFixture f;
  f.launcher.Missile.clear();
  f.launcher.InfinityAmmo = true;
  f.launcher.OnActive = true;
  f.h.frames(1);
  f.launcher.fireEnter();
  int shots = 0;
  // The shots are counted by the gate's time moving, which works whatever Ammo reads while
  // ammunition is infinite.
  float last = f.launcher.nextFireTime;
  for (int i = 0; i < 120; ++i) {
    f.h.frames(1);
    if (f.launcher.nextFireTime != last) ++shots;
    last = f.launcher.nextFireTime;
  }
  // Two seconds at about 13 frames a shot give some 9 shots. A launcher that stopped firing to
  // reload would fall short of 8.
  EXPECT_GE(shots, 8);
  EXPECT_TRUE(f.launcher.Reloading || f.launcher.Ammo == f.launcher.AmmoMax) << "it reloads whenever Ammo reads 0";
}

TEST(TankWeaponLauncher, a_paused_or_finished_level_clears_the_fire_flags_every_frame) {
  WeaponRangeFixture f;
  f.h.frames(1);
  f.launcher.fireEnter();
  BossModeOrganizer::bossModePaused = true;
  // The clearing happens in the launcher's frame step, so one frame has to run before the flags
  // are read.
  f.h.frames(1);
  EXPECT_FALSE(f.launcher.FireBtnDown);
  EXPECT_FALSE(f.launcher.Isfiring);
  const int ammo = f.launcher.Ammo;
  BossModeOrganizer::bossModePaused = false;
  f.h.seconds(1.0);
  // The flags are cleared and not remembered, so firing again takes a new fireEnter.
  EXPECT_EQ(f.launcher.Ammo, ammo) << "releasing the pause does not resume firing";
  // Set directly, so the next frame shows that a stopped level clears the flag just as a paused
  // one does.
  f.launcher.Isfiring = true;
  BossModeOrganizer::bossModeStopped = true;
  f.h.frames(1);
  EXPECT_FALSE(f.launcher.Isfiring);
}

TEST(TankWeaponLauncher, muzzles_fire_in_turn_and_the_muzzle_effect_hangs_on_the_next_muzzle) {
  WeaponRangeFixture f;
  f.w.defineTemplate("Muzzle Flash", [](eng::World& w) -> eng::GameObject& { return w.create("Muzzle Flash"); });
  std::vector<eng::GameObject*> muzzles;
  for (int i = 0; i < 3; ++i) {
    eng::GameObject& m = f.w.create("Muzzle", &f.launcherObject.transform());
    // The muzzles sit at x = -1, 0 and 1, so a flash's position tells which one it was spawned at.
    m.transform().setLocalPosition({static_cast<float>(i) - 1.0f, 0, 0});
    f.launcher.MissileOuter.emplace_back(&m.transform());
    muzzles.push_back(&m);
  }
  f.launcher.Muzzle = "Muzzle Flash";
  f.launcher.Missile.clear();
  f.h.frames(1);
  std::vector<int> order;
  for (int shot = 0; shot < 4; ++shot) {
    // The index is read before the shot because Shoot moves it on to the next muzzle.
    order.push_back(f.launcher.currentOuter);
    // Longer than the 0.2 s gate, so each Shoot in the loop goes through.
    f.h.seconds(0.25);
    f.launcher.Shoot();
    if (shot == 2) {
      // Fired from muzzle 2: its flash hangs on muzzle 0.
      ASSERT_EQ(muzzles[0]->transform().childCount(), 1);
      // Muzzle 0 is at x = -1, yet its child stands at x = 1. The flash keeps the world position
      // of the muzzle that fired when it is hung on the next one.
      EXPECT_NEAR(muzzles[0]->transform().child(0)->position().x, 1.0f, 1e-4f);
    }
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0}));
}

TEST(TankWeaponLauncher, a_shell_port_list_shorter_than_the_muzzles_ejects_from_the_launcher) {
  WeaponRangeFixture f;
  f.w.defineTemplate("Case", [](eng::World& w) -> eng::GameObject& { return w.create("Case"); });
  for (int i = 0; i < 3; ++i) {
    eng::GameObject& m = f.w.create("Muzzle", &f.launcherObject.transform());
    f.launcher.MissileOuter.emplace_back(&m.transform());
  }
  eng::GameObject& port = f.w.create("Port", &f.launcherObject.transform());
  // The port is raised by 5 m so that a case ejected there could not be confused with one from the
  // launcher at the origin.
  port.transform().setLocalPosition({0, 5, 0});
  f.launcher.ShellOuter.emplace_back(&port.transform());
  f.launcher.Shell = "Case";
  f.launcher.Missile.clear();
  f.h.seconds(0.2);
  f.launcher.Shoot();  // next index 1: beyond the single port
  f.h.frames(1);
  EXPECT_EQ(f.all("Case"), 1);
  for (eng::GameObject* o : f.w.rootObjects(f.w.activeScene().handle))
    if (o->name == "Case") {
      EXPECT_EQ(o->transform().position(), eng::Vec3(0));
    }
}

TEST(TankWeaponLauncher, a_projectile_takes_the_owner_tags_and_locked_target) {
  WeaponRangeFixture f;
  f.launcher.TargetTag = {"Enemy", "Tank"};
  f.launcher.IgnoreTag = {"Player"};
  f.h.frames(1);
  f.launcher.target = &f.target;
  f.h.seconds(0.2);
  f.launcher.Shoot();
  // No frame runs between the shot and these checks, so owner, tags and target have to be handed
  // over inside Shoot itself.
  eng::GameObject* round = f.w.find("Shell Round");
  ASSERT_NE(round, nullptr);
  auto* damage = round->getComponent<OstrevaneWeaponSystemTank::TankDamage>();
  auto* mover = round->getComponent<OstrevaneWeaponSystemTank::TankBulletMover>();
  EXPECT_EQ(damage->Owner.get(), &f.shooter) << "the owner is the launcher's root";
  EXPECT_EQ(damage->TargetTag, f.launcher.TargetTag);
  EXPECT_EQ(damage->IgnoreTag, f.launcher.IgnoreTag);
  EXPECT_EQ(mover->Target.get(), &f.target);
  EXPECT_NEAR(round->transform().forward().z, 1.0f, 1e-5f);
}

TEST(TankWeaponLauncher, a_seeker_locks_the_nearest_target_in_its_cone_after_the_lock_time) {
  WeaponRangeFixture f;
  f.launcher.OnActive = true;
  f.launcher.Seeker = true;
  eng::GameObject& far = f.w.create("Far Enemy");
  far.tag = "Enemy";
  far.transform().setPosition({0, 0, 50});
  eng::GameObject& behind = f.w.create("Enemy Behind");
  behind.tag = "Enemy";
  // At 5 m this is the nearest enemy of all. The lock still goes to the target at 10 m, so the
  // cone is applied before distances are compared.
  behind.transform().setPosition({0, 0, -5});
  f.h.seconds(1.0);
  EXPECT_FALSE(f.launcher.target) << "the lock waits for the lock time";
  // Now 2.5 s in. The two checks only place the lock somewhere between 1 s and here.
  f.h.seconds(1.5);
  EXPECT_EQ(f.launcher.target.get(), &f.target);
  f.target.transform().setPosition({0, 0, -20});
  f.h.frames(2);
  // The far enemy is still in the cone and may be locked next, so the check excludes the old
  // target and does not ask for an empty lock.
  EXPECT_NE(f.launcher.target.get(), &f.target) << "leaving the cone unlocks";
}

TEST(TankWeaponLauncher, a_target_on_the_cone_edge_never_stays_locked) {
  WeaponRangeFixture f;
  f.launcher.OnActive = true;
  f.launcher.Seeker = true;
  const eng::Vec3 edge(8, 0, 6);
  f.target.transform().setPosition(edge);
  // The direction to (8, 0, 6) is (0.8, 0, 0.6), so its dot product with forward is 0.6. Using
  // that same value as the limit puts the target exactly on the edge.
  f.launcher.AimDirection = glm::dot(eng::kForward, eng::math::normalized(edge));
  // Longer than the 2.5 s after which the seeker test has its lock.
  f.h.seconds(3.0);
  EXPECT_FALSE(f.launcher.target);
}

}  // namespace

namespace {

TEST(Rocket_Fire, the_kit_launcher_never_fires_by_itself_and_ignores_the_boss_freeze) {
  WeaponRangeFixture f;
  auto& kit = f.w.create("Kit Launcher").addComponent<OstrevaneWeaponSystemTank::Rocket_Fire>();
  kit.Missile.clear();
  f.h.frames(1);
  kit.FireBtnDown = true;
  // Long enough for a held launcher of the other kind to have fired.
  f.h.seconds(0.5);
  EXPECT_EQ(kit.Ammo, kit.AmmoMax) << "only a direct Shoot fires it";
  BossModeOrganizer::bossModeStopped = true;
  // The direct shot goes through although the level is stopped, and it costs one round.
  kit.Shoot();
  EXPECT_EQ(kit.Ammo, kit.AmmoMax - 1);
  EXPECT_TRUE(kit.FireBtnDown) << "no freeze clears its flags";
}

}  // namespace

namespace {

TEST(TankWeaponLauncher, a_shot_before_the_pool_has_started_spends_its_round_and_spawns_nothing) {
  WeaponRangeFixture f;
  // Muzzle effect and shell case name a pooled template too, so all three spawns of the shot meet
  // a pool that has not started and come back empty.
  f.launcher.Muzzle = "Blast";
  f.launcher.Shell = "Blast";
  f.launcher.nextFireTime = -1.0f;  // the gate is open before the first frame
  f.launcher.Shoot();
  EXPECT_EQ(f.launcher.Ammo, f.launcher.AmmoMax - 1);
  EXPECT_EQ(f.all("Shell Round"), 0);
  EXPECT_EQ(f.all("Blast"), 0);
  // These frames start the pool and also let the gate open again.
  f.h.seconds(0.3);
  f.launcher.Shoot();
  EXPECT_EQ(f.all("Shell Round"), 1) << "the started pool serves the next shot";
}

}  // namespace
