/*
 * Checks soldier gunfire, reloading, grenades and blasts against a simulated player. Shooter sets
 * up an engaged soldier, and the tests change its gun's fields, step frames and read the counters
 * of the field it derives from. Gunfire is judged by bullets made and health lost, a throw by the
 * soldier's current behaviour. The pure formulas for flight time and blast damage are called
 * directly, without a world.
 */
#include "game/level/soldiers/GunScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/level/soldiers/behaviours/ActionBehaviours.h"
#include "tests/game/level/soldiers/SoldierFixture.h"

namespace {

using soldier_test::Field;
using soldier_test::Soldier;
using Marlowen::BaseScript;

// A soldier 15 m down +z facing the player, engaged, with its gun.
struct Shooter : Field {
  // Refers to the soldier made by the base Field, which is constructed first and so can be used in
  // the initialiser.
  Soldier& s;
  explicit Shooter(float distance = 15.0f)
      : s(soldier({.at = {0, 0, distance}, .yaw = 180.0f, .type = BaseScript::AIType::Custom,
                   .idle = BaseScript::IdleBehaviour::Custom})) {
    // Enough health for the player to outlive minutes of fire, so a volley test does not end
    // early.
    player->hitPoints = 100000.0f;
    // The components need these frames to start before the sight check below can make the soldier
    // engage.
    h.frames(2);
    s.awareness->CheckForLOSAwareness(true);
  }
};

TEST(GunScriptVolley, the_default_volley_is_1_to_9_bursts_and_its_bullets_reach_the_player) {
  Shooter f;
  f.s.brain->shouldTryAndDodge = false;
  std::vector<int> volleys;
  int before = *f.bulletsMade;
  bool firing = false;
  const float health = f.player->hitPoints;
  for (int frame = 0; frame < 60 * 150; ++frame) {
    f.h.frames(1);
    // A volley is the count of bullets between the rise and the fall of isFiring. The variable
    // firing still holds the previous frame's state here, so it must be updated last. A volley
    // still running when the 150 s end is not counted.
    if (firing && !f.s.gun->isFiring) volleys.push_back(*f.bulletsMade - before);
    if (!firing && f.s.gun->isFiring) before = *f.bulletsMade;
    firing = f.s.gun->isFiring;
  }
  ASSERT_GE(volleys.size(), 20u);
  EXPECT_GE(*std::min_element(volleys.begin(), volleys.end()), 1);
  EXPECT_LE(*std::max_element(volleys.begin(), volleys.end()), 9) << "never the tenth";
  EXPECT_GE(std::set<int>(volleys.begin(), volleys.end()).size(), 6u) << "the draw spreads over the range";
  EXPECT_LT(f.player->hitPoints, health) << "the bullets went through FPSPlayer.ApplyDamage";
}

// The screen stands between the soldier and the player, and the baseline is read after it is
// placed, so a bullet made earlier would not spoil the result.
TEST(GunScriptVolley, a_burst_whose_line_is_blocked_is_skipped) {
  Shooter f;
  f.s.brain->shouldTryAndDodge = false;
  {
    eng::World::BuildScope scope(f.world);
    player_test::box(f.world, "Screen", {0, 1, 10}, {4, 3, 0.3f});  // 5 m in front of the soldier
  }
  const int before = *f.bulletsMade;
  f.h.seconds(20.0);
  EXPECT_EQ(*f.bulletsMade, before);
}

TEST(GunScriptVolley, a_player_below_1_5_hit_points_is_not_hurt_by_soldier_bullets) {
  Shooter f;
  f.s.brain->shouldTryAndDodge = false;
  f.player->hitPoints = 1.4f;
  f.h.seconds(10.0);
  // Without this check the test would also pass if the soldier had never fired.
  ASSERT_GT(*f.bulletsMade, 0);
  EXPECT_FLOAT_EQ(f.player->hitPoints, 1.4f);
}

TEST(GunScriptReload, an_empty_magazine_is_reloaded) {
  Shooter f;
  f.s.brain->shouldTryAndDodge = false;
  f.s.gun->bulletsUntilReload = 3;
  // The current count was already filled at start, so lowering the magazine size alone would leave
  // the old number of rounds to fire.
  f.s.gun->currentBulletsUntilReload = 3;
  bool reloaded = false;
  for (int frame = 0; frame < 60 * 12 && !reloaded; ++frame) {
    f.h.frames(1);
    EXPECT_GE(f.s.gun->currentBulletsUntilReload, 0);
    reloaded = f.s.gun->isReloading;
  }
  ASSERT_TRUE(reloaded);
  // The refill comes at the end of a reload, so the count stays 0 while isReloading is true and
  // reads 3 again 2.1 s later.
  EXPECT_EQ(f.s.gun->currentBulletsUntilReload, 0);
  f.h.seconds(2.1);
  EXPECT_EQ(f.s.gun->currentBulletsUntilReload, 3);
}

struct GrenadeCase {
  float distance;
  bool thrown;
};

class GrenadeBand : public ::testing::TestWithParam<GrenadeCase> {};

TEST_P(GrenadeBand, grenades_go_only_to_points_strictly_between_10_and_50_m) {
  Shooter f(60.0f);
  // Odds of 1 take chance out of the throw, and the negative timer below leaves no wait, so
  // distance alone decides the case.
  f.s.gun->oddsToSecondaryFire = 1.0f;
  f.s.gun->timer = -1.0f;
  const eng::Vec3 muzzle = f.s.gun->bulletSpawn->position();
  // The point is measured from the muzzle and not from the soldier's feet, so the distance is
  // exactly the case's value. That matters at 10 and 50, where both ends are refused.
  f.s.gun->lastPosTargetSeen = muzzle + eng::Vec3(0, 0, -GetParam().distance);
  f.s.gun->FireOneGrenade();
  const bool thrown = dynamic_cast<Marlowen::ThrowGrenade*>(f.s.current()) != nullptr;
  EXPECT_EQ(thrown, GetParam().thrown);
  EXPECT_EQ(f.s.gun->canThrowGrenade, !GetParam().thrown);
}

INSTANTIATE_TEST_SUITE_P(GunScript, GrenadeBand,
                         ::testing::Values(GrenadeCase{8.0f, false}, GrenadeCase{10.0f, false},
                                           GrenadeCase{30.0f, true}, GrenadeCase{50.0f, false},
                                           GrenadeCase{55.0f, false}));

// On level ground 10 m takes the square root of 10 / 4.905, about 1.43 s, the time of a free fall
// from 10 m. With height equal to distance the result must still be positive, or a launch speed
// divided by it would blow up.
TEST(GrenadeScript, the_flight_time_is_finite_when_the_target_is_as_high_as_it_is_far) {
  const float t = Marlowen::GrenadeScript::FlightTime(5.0f, 5.0f, -9.81f);
  EXPECT_TRUE(std::isfinite(t));
  EXPECT_GT(t, 0.0f);
  EXPECT_NEAR(Marlowen::GrenadeScript::FlightTime(10.0f, 0.0f, -9.81f), std::sqrt(10.0f / 4.905f), 1e-4f);
}

TEST(GrenadeScript, a_thrown_grenade_lands_near_its_target_and_explodes) {
  Shooter f(40.0f);
  eng::GameObject* g = f.world.instantiate(soldier_test::kGrenade, {0, 1.5f, 30}, eng::kIdentity);
  ASSERT_NE(g, nullptr);
  f.h.frames(1);
  // Sent after one frame so that the grenade has started. It flies 12 m along z, is still there
  // after 2.5 s and has exploded by 3.1 s.
  g->sendMessage("SetTarget", eng::Vec3(0, 0, 18));
  eng::Handle<eng::GameObject> grenade = g;
  f.h.seconds(2.5);
  ASSERT_TRUE(grenade);
  EXPECT_NEAR(grenade->transform().position().z, 18.0f, 3.0f);
  f.h.seconds(0.6);
  EXPECT_FALSE(grenade) << "it went off";
  EXPECT_NE(f.world.find(soldier_test::kExplosion), nullptr);
}

// The fall-off is linear over a radius of 5: at 2.5 m half of 200 is left. With scaling off, 4 m
// still gives the full 200.
TEST(ExplosionScript, damage_falls_off_from_the_centre_to_nothing_at_the_radius) {
  Marlowen::ExplosionScript e;
  EXPECT_FLOAT_EQ(e.DamageAt(0.0f), 200.0f);
  EXPECT_FLOAT_EQ(e.DamageAt(2.5f), 100.0f);
  EXPECT_FLOAT_EQ(e.DamageAt(5.0f), 0.0f);
  e.scaleDamageByDistance = false;
  EXPECT_FLOAT_EQ(e.DamageAt(4.0f), 200.0f);
}

TEST(ExplosionScript, a_blast_hurts_a_soldier_on_it_once_and_the_player_in_reach_by_the_full_damage) {
  Field f;
  Soldier& s = f.soldier({.at = {0, 0, 3}, .idle = BaseScript::IdleBehaviour::Custom, .withGun = false});
  // High health keeps the soldier alive to be measured, and with no shields the whole loss shows
  // in health. A blast that hit twice at over 100 would break the upper limit of 200.
  s.health->health = 1000.0f;
  s.health->shields = 0.0f;
  f.player->hitPoints = 1000.0f;
  f.h.frames(2);
  f.world.instantiate(soldier_test::kExplosion, {0, 1.0f, 3}, eng::kIdentity);
  f.h.frames(2);
  const float lost = 1000.0f - s.health->health;
  EXPECT_GT(lost, 100.0f) << "a grenade on a soldier hurts it";
  EXPECT_LT(lost, 200.0f) << "once, scaled by the distance of the part hit";
  EXPECT_FLOAT_EQ(f.player->hitPoints, 800.0f) << "the player takes the unscaled damage";
}

}  // namespace
