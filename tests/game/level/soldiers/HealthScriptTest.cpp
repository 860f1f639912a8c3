/*
 * Checks how damage to a soldier passes through hit boxes into shields, health, alertness and
 * death. Health puts an unaware soldier in front of the player, while LastSoldier makes its
 * soldier the last one of the level, so that its death may go to the kill camera. The path a death
 * takes depends on shared state: the hub's counts, the static slowmo flag and the soldier's
 * distance. The tests therefore set these before the hit and then read the hub's death count to
 * see whether the kill was reported.
 */
#include "game/level/soldiers/HealthScript.h"

#include <gtest/gtest.h>

#include "game/level/killcam/ActionCamBullet.h"
#include "game/level/soldiers/GrenadeScript.h"
#include "tests/game/level/soldiers/SoldierFixture.h"

namespace {

using soldier_test::Field;
using soldier_test::Soldier;
using soldier_test::SoldierSpec;

// The soldier stands 8 m ahead of the player, facing away from it.
struct Health : Field {
  Soldier& s;
  Health() : s(soldier({.at = {0, 0, 8}, .yaw = 0.0f, .idle = Marlowen::BaseScript::IdleBehaviour::Custom})) { h.frames(2); }
};

TEST(HealthScriptDamage, a_headshot_does_ten_thousand_whatever_the_weapon_and_the_part) {
  Health f;
  f.hub->enemyHealthUneffectedCheck = true;
  // Starting at 20000 lets the soldier survive, so the exact loss of 10000 can be read although
  // the weapon did only 1 and body damage is switched off.
  f.s.health->health = 20000.0f;
  f.s.head().Damage(1.0f);
  EXPECT_FLOAT_EQ(f.s.health->health, 10000.0f);
  EXPECT_TRUE(f.s.health->isHeadShot);
}

TEST(HealthScriptDamage, a_headshot_kills_and_reports_the_kill_once) {
  Health f;
  // With five soldiers this one is not the last, which keeps the death off the kill camera's path.
  f.hub->totalSoldiers = 5;
  AccessibleObjectsHandler::slowmo = false;
  f.s.head().Damage(1.0f);
  f.s.head().Damage(1.0f);  // a second pellet of the same shot
  EXPECT_TRUE(f.s.health->isdead);
  EXPECT_EQ(f.hub->aiDeathCount, 1);
  // Root and body are separate objects with different lifetimes, so both handles are taken before
  // the frame that destroys the root.
  eng::Handle<eng::GameObject> root = f.s.root;
  eng::Handle<eng::GameObject> body = f.s.body;
  f.h.frames(1);
  EXPECT_FALSE(root) << "the soldier's object goes at the end of the frame";
  ASSERT_TRUE(body) << "the body lies where it fell";
  f.h.seconds(5.1);
  EXPECT_FALSE(body) << "and is removed after timeUntilBodyIsDestroyedAfterDeath";
}

// The first hit only slows time to 0.1 and schedules the death. Until then isdead stays false, and
// the second hit must neither kill at once nor add a report. After the delay the time scale is
// back at 1 and one death is counted.
TEST(HealthScriptDamage, a_slow_motion_kill_slows_time_then_kills_after_its_delay) {
  Health f;
  f.hub->totalSoldiers = 5;
  AccessibleObjectsHandler::slowmo = true;
  f.s.head().Damage(1.0f);
  f.s.head().Damage(1.0f);  // within the window: no second kill
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.1f);
  EXPECT_FALSE(f.s.health->isdead);
  eng::Handle<eng::GameObject> root = f.s.root;
  f.h.frames(1);
  ASSERT_TRUE(root) << "still standing in the slow motion";
  f.h.seconds(1.3);
  EXPECT_FALSE(root) << "killed, and its object gone at the end of that frame";
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_EQ(f.hub->aiDeathCount, 1);
}

TEST(HealthScriptDamage, body_hits_change_nothing_while_health_is_unaffected_but_alert_the_soldier) {
  Health f;
  f.hub->enemyHealthUneffectedCheck = true;
  // Establishes that the soldier knew of nobody, so the single target noticed afterwards can only
  // come from the hit.
  ASSERT_TRUE(f.s.awareness->listOfCurrentlyNoticedTargets.empty()) << "the player is behind it";
  const float shields = f.s.health->shields;
  f.s.chest().Damage(40.0f);
  EXPECT_FLOAT_EQ(f.s.health->health, 100.0f);
  EXPECT_FLOAT_EQ(f.s.health->shields, shields);
  EXPECT_FLOAT_EQ(f.s.health->currentTimeBeforeShieldRegen, f.s.health->timeBeforeShieldRegen);
  ASSERT_EQ(f.s.awareness->listOfCurrentlyNoticedTargets.size(), 1u);
  EXPECT_TRUE(f.s.brain->engaging);
}

// One hit on the chest with the shields and health expected after it, starting from 25 shields and
// 100 health.
struct ShieldCase {
  bool shieldsBlockDamage;
  float hit;
  float shields;
  float health;
};

class Shields : public ::testing::TestWithParam<ShieldCase> {};

// When shields block, only the excess passes: 30 against 25 leaves 95 health. When they do not,
// the same hit empties the shields and also takes its full 30 from health, leaving 70.
TEST_P(Shields, shields_absorb_first_only_when_they_block) {
  const ShieldCase& c = GetParam();
  Health f;
  // While this flag is true body hits change neither shields nor health, so it has to be off for
  // the case to measure anything.
  f.hub->enemyHealthUneffectedCheck = false;
  f.s.health->shieldsBlockDamage = c.shieldsBlockDamage;
  f.s.health->shields = 25.0f;
  f.s.chest().Damage(c.hit);
  EXPECT_FLOAT_EQ(f.s.health->shields, c.shields);
  EXPECT_FLOAT_EQ(f.s.health->health, c.health);
}

INSTANTIATE_TEST_SUITE_P(HealthScriptDamage, Shields,
                         ::testing::Values(ShieldCase{true, 20.0f, 5.0f, 100.0f}, ShieldCase{true, 30.0f, 0.0f, 95.0f},
                                           ShieldCase{false, 30.0f, 0.0f, 70.0f},
                                           ShieldCase{false, 20.0f, 5.0f, 80.0f}));

// A hit of 30 empties the shields. They are still at 0 after 4.9 s and full by 7.9 s, so the wait
// and the refill both fit in that span. The soldier may fire from cover again once they are back.
TEST(HealthScriptDamage, shields_regenerate_after_the_delay_up_to_their_ceiling) {
  Health f;
  f.hub->enemyHealthUneffectedCheck = false;
  f.s.chest().Damage(30.0f);
  ASSERT_FLOAT_EQ(f.s.health->shields, 0.0f);
  f.h.seconds(4.9);
  EXPECT_FLOAT_EQ(f.s.health->shields, 0.0f);
  f.h.seconds(3.0);
  EXPECT_FLOAT_EQ(f.s.health->shields, f.s.health->maxShields);
  EXPECT_TRUE(f.s.brain->shouldFireFromCover);
}

// The last soldier of a classic level.
struct LastSoldier : Field {
  Soldier& s;
  // With killCamera false the hub is given no camera system, which is how a level without one is
  // played through.
  explicit LastSoldier(float distance, bool killCamera) : s(soldier({.at = {0, 0, distance}})) {
    if (killCamera) {
      // As the gameplay template carries it: off until the hub shows it,
      // with a bullet and a model slot for every gun.
      eng::World::BuildScope scope(world);
      eng::GameObject& system = world.create("Kill Camera");
      system.setActive(false);
      ActionCamController& c = system.addComponent<ActionCamController>();
      c.guns.resize(20);
      c.bullets.resize(20);
      c.acb = &world.create("Action Bullet", &system.transform()).addComponent<ActionCamBullet>();
      hub->playerData.actionCamSystem = &system;
      hub->playerData.actionCamBulletComponent = c.acb;
    }
    // Two of three are already dead, so the next death is the level's last and takes the
    // kill-camera decision.
    hub->totalSoldiers = 3;
    hub->aiDeathCount = 2;
    AccessibleObjectsHandler::slowmo = false;
    h.frames(2);
  }
};

// A kill camera is available here, so closeness alone is the reason for the ordinary death, which
// raises the count to 3.
TEST(HealthScriptDeathCheck, the_last_soldier_within_three_metres_of_the_camera_dies_at_once) {
  LastSoldier f(2.0f, true);  // 2.75 m from the camera
  f.s.head().Damage(1.0f);
  EXPECT_TRUE(f.s.health->isdead);
  EXPECT_EQ(f.hub->aiDeathCount, 3);
  EXPECT_FALSE(ActionCamController::actionCamStarted);
}

// Handing over marks the soldier dead without reporting it: the count stays at 2, even after a
// further hit, until ActionCameraKill raises it to 3. Reporting at the handover would count the
// same kill twice.
TEST(HealthScriptDeathCheck, the_last_soldier_farther_away_is_handed_to_an_available_kill_camera) {
  LastSoldier f(8.0f, true);
  f.s.head().Damage(1.0f);
  EXPECT_TRUE(f.h.logged("pre StartActionCamera"));
  EXPECT_TRUE(f.s.health->isdead);
  EXPECT_TRUE(ActionCamController::actionCamStarted);
  EXPECT_EQ(f.hub->aiDeathCount, 2) << "the kill camera's bullet makes the kill";
  EXPECT_FLOAT_EQ(f.s.gun->bulletSoundVolume, 0.0f);
  // The agent's removal shows only after a frame has run, so the lookup must wait for it.
  f.h.frames(1);
  EXPECT_EQ(f.s.root->getComponent<eng::NavMeshAgent>(), nullptr);
  f.s.health->Damage(1.0f, true);  // a later hit: no kill, the camera owns it
  EXPECT_EQ(f.hub->aiDeathCount, 2);
  f.s.health->ActionCameraKill();
  EXPECT_EQ(f.hub->aiDeathCount, 3);
}

TEST(HealthScriptDeathCheck, a_soldier_handed_to_the_kill_camera_holds_its_fire_while_the_camera_flies) {
  LastSoldier f(8.0f, true);
  // The player must survive the fight that comes first, because the soldier has to be seen
  // shooting before its silence means something.
  f.player->invulnerable = true;
  for (int i = 0; i < 10 * 60 && *f.bulletsMade == 0; ++i) f.h.frames(1);
  ASSERT_GT(*f.bulletsMade, 0) << "the soldier fights the player";
  f.s.head().Damage(1.0f);
  ASSERT_TRUE(ActionCamController::actionCamStarted);
  // The baseline is taken after the handover, so the three seconds of camera flight must not add a
  // single bullet.
  const int fired = *f.bulletsMade;
  f.h.seconds(3.0);
  EXPECT_EQ(*f.bulletsMade, fired) << "no shot (silent or not) at a player who watches the kill";
  EXPECT_FALSE(f.s.gun->enabled());
}

TEST(HealthScriptDeathCheck, a_throw_under_way_when_the_kill_camera_takes_the_soldier_never_lets_the_grenade_fly) {
  LastSoldier f(8.0f, true);
  // The throw creates its grenade at once, in the hand, and releases it later. The fatal hit falls
  // between these two steps.
  f.s.brain->ThrowGrenade(soldier_test::kGrenade, f.bodyObject->transform().position(), nullptr);
  ASSERT_EQ(*f.grenadesMade, 1) << "the grenade is in the hand";
  f.s.head().Damage(1.0f);
  ASSERT_TRUE(ActionCamController::actionCamStarted);
  f.h.seconds(1.0);
  const auto grenades = f.world.findObjectsOfType<Marlowen::GrenadeScript>();
  // The grenade still exists after a second, so the missing target below proves that it was never
  // launched, not that it was destroyed.
  ASSERT_EQ(grenades.size(), 1u);
  EXPECT_FALSE(grenades[0]->hasTarget) << "it is dropped, not thrown at the player";
}

TEST(HealthScriptDeathCheck, without_a_kill_camera_in_the_level_the_last_soldier_handed_over_dies_at_once) {
  LastSoldier f(8.0f, false);
  // Slow motion is switched on to show that this path does not use it: the time scale stays at 1
  // and the death is counted at once.
  AccessibleObjectsHandler::slowmo = true;
  f.s.head().Damage(1.0f);
  EXPECT_TRUE(f.h.logged("pre StartActionCamera"));
  EXPECT_TRUE(f.h.logged("kill camera: no kill-camera system, the soldier dies at once"));
  EXPECT_FALSE(f.h.logged("second check death"));
  EXPECT_EQ(f.hub->aiDeathCount, 3);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_FALSE(ActionCamController::actionCamStarted);
}

TEST(HealthScriptDeathCheck, an_extra_enemy_dies_at_once_and_is_not_reported) {
  Health f;
  // The flag works even though it is added after the soldier has started. Such a soldier dies as
  // usual but leaves the hub's count at 0.
  f.s.root->addComponent<Marlowen::CustomCommand>().isExtraEnemy = true;
  f.s.head().Damage(1.0f);
  EXPECT_TRUE(f.h.logged("is extra enemy"));
  EXPECT_TRUE(f.h.logged("Extra Enemy"));
  EXPECT_TRUE(f.s.health->isdead);
  EXPECT_EQ(f.hub->aiDeathCount, 0);
}

// One blast reaches a soldier through several hit boxes, and only the first call in a frame
// counts: 100 goes to 70, not lower. A new frame opens the way for the next 30, down to 40.
TEST(HealthScriptArea, a_blast_over_five_hit_boxes_of_one_soldier_hurts_once) {
  Health f;
  f.s.health->shields = 0.0f;
  for (Marlowen::HitBox* box : f.s.boxes) box->SingleHitBoxDamage(30.0f);
  EXPECT_FLOAT_EQ(f.s.health->health, 70.0f);
  f.h.frames(1);
  f.s.chest().SingleHitBoxDamage(30.0f);
  EXPECT_FLOAT_EQ(f.s.health->health, 40.0f) << "the next frame hurts again";
}

// The head box is used on purpose: by a direct hit it would give a headshot, but through the area
// path it brings an ordinary death, reported once at normal speed.
TEST(HealthScriptArea, area_damage_that_kills_is_never_a_headshot_nor_slow_motion) {
  Health f;
  f.hub->totalSoldiers = 5;
  f.s.head().SingleHitBoxDamage(500.0f);
  EXPECT_TRUE(f.s.health->isdead);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_EQ(f.hub->aiDeathCount, 1);
}

TEST(HealthScriptBar, the_bar_shows_the_whole_percentage_and_answers_its_visibility_method) {
  Health f;
  eng::GameObject& bar = f.world.create("Health Bar");
  // The slider sits on a child of the bar, and hiding works on that child, so the test looks at
  // its active state and not at the bar's.
  eng::GameObject& shown = f.world.create("Shown", &bar.transform());
  eng::Slider& slider = shown.addComponent<eng::Slider>();
  slider.setMaxValue(100.0f);
  f.s.health->healthBar = &bar;
  f.s.health->health = 66.7f;
  f.s.health->HealthBarHandler();
  // The fraction is cut off and not rounded, so 66.7 shows as 66.
  EXPECT_FLOAT_EQ(slider.value(), 66.0f);
  f.s.health->call("setHealthBarVisible", false);
  EXPECT_FALSE(shown.activeSelf());
  f.s.health->call("setHealthBarVisible", true);
  EXPECT_TRUE(shown.activeSelf());
}

TEST(HealthScriptDamage, the_weapons_instant_kill_reaches_the_health_by_name) {
  Health f;
  f.hub->enemyHealthUneffectedCheck = false;
  f.s.health->shields = 0.0f;
  // A call by name has to match the type of its argument, so Damage must answer both to the
  // weapon's struct and to a plain float: 100 falls to 70, then to 50.
  f.s.health->call("Damage", WeaponBehavior::SoldierDamage{30.0f, false});
  EXPECT_FLOAT_EQ(f.s.health->health, 70.0f);
  f.s.health->call("Damage", 20.0f);
  EXPECT_FLOAT_EQ(f.s.health->health, 50.0f);
}

}  // namespace
