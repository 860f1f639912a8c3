// Projectiles of the boss-mode weapon system: flight, homing, going off,
// blast damage, the player as target, and the hit-point holder.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/weapons/DamageBase1.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/weapons/WeaponEffects.h"
#include "tests/game/boss/weapons/WeaponRangeFixture.h"

using qm::test::WeaponRangeFixture;
namespace ows = OstrevaneWeaponSystemTank;

namespace {

TEST(Projectiles, a_pooled_shell_flies_hits_goes_off_with_its_effect_and_returns_for_reuse) {
  WeaponRangeFixture f;
  f.h.frames(1);
  // The launcher's gate needs more than 0.2 s since the last shot. The frame before this wait
  // supplies the extra bit, and a Shoot made too early would leave no round to find.
  f.h.seconds(0.2);
  f.launcher.Shoot();
  eng::GameObject* round = f.w.find("Shell Round");
  ASSERT_NE(round, nullptr);
  f.h.seconds(1.0);  // 20 m/s against a box 9 m ahead
  EXPECT_FALSE(round->activeSelf()) << "gone off and back in the pool";
  EXPECT_EQ(f.targetHealth.HP, 80) << "contact damage of 20";
  EXPECT_EQ(f.targetHealth.LatestHit.get(), &f.shooter);
  EXPECT_EQ(f.all("Blast"), 1);
  f.launcher.Shoot();
  EXPECT_EQ(f.w.find("Shell Round"), round) << "the next shot reuses it";
  // The count includes inactive objects, so 1 means that no second shell was ever made.
  EXPECT_EQ(f.all("Shell Round"), 1);
  EXPECT_EQ(round->transform().position(), eng::Vec3(0));
}

TEST(Projectiles, without_a_pool_a_shell_is_made_and_destroyed) {
  WeaponRangeFixture f(false);
  f.h.frames(1);
  f.h.seconds(0.2);
  f.launcher.Shoot();
  f.h.seconds(1.0);
  // Inactive objects would be counted too, so 0 means that the shell was destroyed and not just
  // switched off.
  EXPECT_EQ(f.all("Shell Round"), 0);
  EXPECT_EQ(f.targetHealth.HP, 80);
}

TEST(Projectiles, a_missile_flies_at_its_speed_times_the_step_and_homes_on_its_target) {
  WeaponRangeFixture f;
  f.launcher.Missile = "Homing Missile";
  // The straight line to this spot has a sideways share of 6 / 11.7, about 0.51. A forward.x above
  // 0.2 on the way there therefore shows a turn well under way, from a start at 0.
  f.target.transform().setPosition({6, 0, 10});
  f.h.frames(1);
  f.launcher.target = &f.target;
  f.h.seconds(0.2);
  f.launcher.Shoot();
  eng::GameObject* missile = f.w.find("Homing Missile");
  ASSERT_NE(missile, nullptr);
  // Two frames last about 0.033 s, enough for at least one physics step of 0.02 s to set the
  // velocity.
  f.h.frames(2);
  EXPECT_NEAR(eng::math::magnitude(missile->getComponent<eng::Rigidbody>()->velocity()), 12.0f, 1e-3f);
  f.h.seconds(0.3);
  EXPECT_GT(missile->transform().forward().x, 0.2f) << "turning toward the target off to the right";
  f.h.seconds(1.5);
  EXPECT_FALSE(missile->activeSelf());
  EXPECT_EQ(f.targetHealth.HP, 80);
}

TEST(Projectiles, a_missile_loses_a_target_that_leaves_its_cone) {
  WeaponRangeFixture f;
  f.launcher.Missile = "Homing Missile";
  f.h.frames(1);
  f.h.seconds(0.2);
  f.launcher.target = &f.target;
  f.launcher.Shoot();
  auto* mover = f.w.find("Homing Missile")->getComponent<ows::MoverMissile1>();
  f.h.frames(1);
  EXPECT_EQ(mover->Target.get(), &f.target);
  // The missile flies along +z, so a target at z = -30 lies straight behind it.
  f.target.transform().setPosition({0, 0, -30});
  f.h.frames(1);
  EXPECT_FALSE(mover->Target);
}

TEST(Projectiles, a_missile_goes_off_half_a_second_before_its_lifetime) {
  WeaponRangeFixture f;
  f.launcher.Missile = "Homing Missile";
  f.target.transform().setPosition({0, 50, 0});  // out of the way
  f.h.frames(1);
  f.h.seconds(0.2);
  f.launcher.Shoot();
  eng::GameObject* missile = f.w.find("Homing Missile");
  // The fixture leaves the missile's lifetime at its default. The two checks, at 4.4 s and 4.6 s,
  // bracket a burst at 4.5 s, which is half a second short of 5 s.
  f.h.seconds(4.4);
  EXPECT_TRUE(missile->activeSelf());
  f.h.seconds(0.2);
  EXPECT_FALSE(missile->activeSelf());
  // The blast shows that the missile went off and was not merely put back in the pool.
  EXPECT_EQ(f.all("Blast"), 1);
}

TEST(Projectiles, a_blast_skips_its_owner_but_reaches_the_owner_children_and_the_rest) {
  WeaponRangeFixture f;
  auto& ownerHealth = f.shooter.addComponent<ows::TankDamageManager>();
  f.shooter.addComponent<eng::BoxCollider>();
  // The turret has its own collider and its own hit points below the owner. Its loss of 20 shows
  // that the blast spares the owner object alone, not the hierarchy under it.
  eng::GameObject& turret = f.w.create("Turret", &f.shooter.transform());
  turret.addComponent<eng::BoxCollider>();
  auto& turretHealth = turret.addComponent<ows::TankDamageManager>();
  eng::GameObject& bomb = f.w.create("Bomb");
  // From z = 3 the blast has to reach the shooter 3 m behind and the target's near face 6 m ahead.
  bomb.transform().setPosition({0, 0, 3});
  auto& damage = bomb.addComponent<ows::TankDamage>();
  damage.Explosive = true;
  damage.Owner = &f.shooter;
  f.h.frames(1);
  // Setting the damage off by hand needs no collision, so only the blast itself can hurt anyone
  // here.
  damage.Active();
  EXPECT_EQ(ownerHealth.HP, 100);
  EXPECT_EQ(turretHealth.HP, 80);
  EXPECT_EQ(f.targetHealth.HP, 80);
}

TEST(Projectiles, a_projectile_aimed_at_the_player_hurts_the_boss_player_whatever_it_hits) {
  WeaponRangeFixture f;
  BossModeOrganizer& organizer = f.w.create("Organizer").addComponent<BossModeOrganizer>();
  float hurt = 0;
  // Adds up whatever arrives under this message name. The test accepts a total from 2 to 5, since
  // the exact amount is not fixed.
  organizer.method("applyDamageOnPlayer", [&hurt](const eng::Arg& a) { hurt += eng::argFloat(a); });
  BossModeOrganizer::instance = &organizer;
  // The round still strikes the box, which is tagged Enemy. The player is hurt because of the tag
  // list, not because of what was hit.
  f.launcher.TargetTag = {"Player"};
  f.h.frames(1);
  f.h.seconds(0.2);
  f.launcher.Shoot();
  f.h.seconds(1.0);
  EXPECT_GE(hurt, 2.0f);
  EXPECT_LE(hurt, 5.0f);

  // An empty tag list names no tag: nothing reaches the player.
  hurt = 0;
  // The list has to change before the shot, because the round gets its tags from the launcher when
  // it is fired.
  f.launcher.TargetTag = {};
  f.h.seconds(0.3);
  f.launcher.Shoot();
  f.h.seconds(1.0);
  EXPECT_EQ(hurt, 0.0f);
}

TEST(TankDamageManager, dies_on_the_fifth_hit_of_twenty_and_ignores_hits_below_zero) {
  WeaponRangeFixture f;
  f.h.frames(1);
  int deaths = 0;
  f.targetHealth.method("OnDead", [&deaths] { ++deaths; });
  // Four hits take 100 down to 20 and the fifth to exactly 0, which counts as dead.
  for (int i = 0; i < 4; ++i) ows::sendDamage(f.target, 20, {});
  EXPECT_FALSE(f.targetHealth.isDead);
  ows::sendDamage(f.target, 20, {});
  EXPECT_TRUE(f.targetHealth.isDead);
  EXPECT_EQ(deaths, 1);
  // At 0 the holder still accepts a hit and drops to -20. From there the next one is ignored,
  // because the hit points are already below zero.
  f.targetHealth.ApplyDamage(20);
  EXPECT_EQ(f.targetHealth.HP, -20);
  f.targetHealth.ApplyDamage(20);
  EXPECT_EQ(f.targetHealth.HP, -20);
  // The holder outlives its death until a frame runs, which is why it could be read above. After
  // this line the target and its health must not be touched.
  f.h.frames(1);
  EXPECT_EQ(f.all("Target"), 0) << "an unpooled holder is destroyed";
}

}  // namespace

namespace {

TEST(Projectiles, in_the_sniper_levels_a_blast_pushes_and_hurts_nobody_and_shows_the_first_person_explosion) {
  WeaponRangeFixture f;
  // The mode is a static value, so it is set before the bomb goes off.
  LevelSelectionHandlerV2::modeSelected = 3;
  eng::GameObject& blastSpot = f.w.create("First Person Explosion");
  WeaponEffects& effects = f.w.create("Weapon Effects").addComponent<WeaponEffects>();
  effects.explosion = &blastSpot;
  eng::GameObject& crate = f.w.create("Crate");
  // The crate is 2 m from the bomb and the target's face 3 m. Both are closer than the 6 m a blast
  // reaches in the owner test, so distance does not explain why they are spared.
  crate.transform().setPosition({0, 0, 4});
  crate.addComponent<eng::BoxCollider>();
  eng::Rigidbody& body = crate.addComponent<eng::Rigidbody>();
  // Without gravity only a push from the blast could give the crate a velocity.
  body.setUseGravity(false);
  eng::GameObject& bomb = f.w.create("Bomb");
  bomb.transform().setPosition({0, 0, 6});
  auto& damage = bomb.addComponent<ows::TankDamage>();
  damage.Explosive = true;
  f.h.frames(1);
  damage.Active();
  // Two frames let a physics step run, so that a push, had there been one, would show in the
  // velocity.
  f.h.frames(2);
  EXPECT_EQ(f.targetHealth.HP, 100);
  EXPECT_EQ(body.velocity(), eng::Vec3(0));
  EXPECT_EQ(blastSpot.transform().position(), eng::Vec3(0, 0, 6));
}

}  // namespace
