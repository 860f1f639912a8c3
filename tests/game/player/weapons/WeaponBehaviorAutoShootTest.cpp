/*
 * Runs a simulated gun with auto-shoot against soldiers, props and walls placed under or beside
 * the crosshair. The fixture's Gun builds the rig, the setup function tunes the weapon, and
 * withAutoShoot draws it and turns the static switch on or off; the tests then advance time and
 * compare the hub's flag, the magazine, the recorded hits and kills, and the sounds. Building a
 * Gun resets that switch to false, so it has to be set afterwards. The shotgun tests also follow
 * shotgunFireEnabled, which is true while the instant kill is armed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/props/ExplosiveObject.h"
#include "tests/game/player/weapons/WeaponBehaviorFixture.h"

using firing_test::Gun;
using firing_test::SoldierDouble;

namespace {

// Keeps the fixture's magazine of 1000, hence shotsFired(1000) in the tests. At 0.097 s a shot it
// lasts about 97 s, so no reload disturbs a run.
void autoRifle(WeaponBehavior& w) {
  w.fireRate = 0.097f;
  w.range = 50.0f;
}

// Loads one cartridge per 0.5 s step, and its range of 20 decides which soldiers can be targets.
void pumpShotgun(WeaponBehavior& w) {
  w.fireRate = 0.6f;
  w.range = 20.0f;
  w.bulletsPerClip = 8;
  w.bulletsToReload = 1;
  w.bulletsLeft = 8;
  w.ammo = 40;
  w.reloadTime = 0.5f;
}

// The switch is set after draw(), which itself runs 2.3 s, so shots and kills are counted from a
// known moment. Place soldiers before calling this if they should be there from the first frame.
Gun& withAutoShoot(Gun& g, bool on = true, const char* gunType = "Rifle_Gun") {
  g.hub->selectedGunType = gunType;
  g.draw();
  WeaponBehavior::autoShoot = on;
  return g;
}

TEST(AutoShoot, fires_while_the_crosshair_is_on_a_soldier_and_stops_when_it_leaves) {
  Gun g(autoRifle);
  SoldierDouble& s = g.soldier(10.0f);
  withAutoShoot(g);
  g.run(0.15);
  EXPECT_TRUE(g.hub->isAutoFiring);
  // With the 0.15 s above this makes 0.65 s, time for about six shots; asking for more than three
  // leaves room for a delayed start.
  g.run(0.5);
  EXPECT_GT(g.shotsFired(1000), 3);
  EXPECT_FALSE(s.hits.empty());

  s.root->transform().setPosition({20.0f, 0.0f, 0.0f});  // the crosshair leaves the soldier
  // Lets the auto-fire wind down before the count is taken; the full second that follows would
  // otherwise bring about ten more shots.
  g.run(0.3);
  EXPECT_FALSE(g.hub->isAutoFiring);
  const int shots = g.shotsFired(1000);
  g.run(1.0);
  EXPECT_EQ(g.shotsFired(1000), shots);
}

TEST(AutoShoot, does_nothing_when_off_or_when_the_soldier_is_dead) {
  {
    Gun g(autoRifle);
    g.soldier(10.0f);
    withAutoShoot(g, false);
    g.run(1.0);
    EXPECT_FALSE(g.hub->isAutoFiring);
    EXPECT_EQ(g.shotsFired(1000), 0);
  }
  {
    Gun g(autoRifle);
    g.soldier(10.0f).health->isdead = true;
    withAutoShoot(g);
    g.run(1.0);
    EXPECT_FALSE(g.hub->isAutoFiring);
    EXPECT_EQ(g.shotsFired(1000), 0);
  }
}

TEST(AutoShoot, a_pull_and_release_weapon_is_never_auto_fired) {
  // Differs from the firing rifle of the first test only in fireOnRelease, so that flag alone
  // accounts for the result.
  Gun g([](WeaponBehavior& w) {
    autoRifle(w);
    w.fireOnRelease = true;
  });
  g.soldier(10.0f);
  withAutoShoot(g);
  g.run(1.0);
  EXPECT_FALSE(g.hub->isAutoFiring);
}

// The first auto-fired shotgun shot kills outright; for 2 s after it the
// next soldier takes ordinary hits, then the kill is armed again.
TEST(ShotgunInstantKill, first_shot_kills_then_re_arms_after_two_seconds) {
  Gun g(pumpShotgun);
  // This hit box is a head and the second is not, which is why the two kills differ in headShot.
  // Both stand within the range of 20, the nearer one covering the other.
  SoldierDouble& first = g.soldier(10.0f, true);
  SoldierDouble& second = g.soldier(15.0f);
  withAutoShoot(g, true, "Shot_Gun");
  g.run(0.3);
  ASSERT_EQ(first.kills.size(), 1u);
  EXPECT_FLOAT_EQ(first.kills[0].damage, 5000.0f);
  EXPECT_TRUE(first.kills[0].headShot);
  EXPECT_FALSE(g.gun->shotgunFireEnabled);
  // Takes the first soldier out of the line of fire so that the second comes under the crosshair.
  first.root->setActive(false);

  const double killedAt = eng::Time::timeAsDouble();
  // Ends at most 0.3 + 1.4 = 1.7 s after the kill, still inside the 2 s, yet long enough for shots
  // 0.6 s apart to land.
  g.run(1.4);
  EXPECT_TRUE(second.kills.empty());
  EXPECT_FALSE(second.hits.empty()) << "ordinary hits inside the 2 s";
  while (second.kills.empty() && eng::Time::timeAsDouble() - killedAt < 4.0) g.run(1.0 / 60.0);
  ASSERT_EQ(second.kills.size(), 1u);
  const double rearmed = eng::Time::timeAsDouble() - killedAt;
  EXPECT_GE(rearmed, 2.0);
  // Two seconds to re-arm, up to one 0.6 s fire interval until the next shot, and 0.3 s of slack:
  // 2.9 s at most.
  EXPECT_LE(rearmed, 2.0 + 0.6 + 0.3) << "the first shot after the re-arm kills";
  EXPECT_FALSE(second.kills[0].headShot);
}

TEST(ShotgunInstantKill, not_beyond_the_guns_range) {
  Gun g(pumpShotgun);
  // At 25 against a range of 20 the auto-fire does not even start, so the magazine keeps its 8
  // shells.
  SoldierDouble& s = g.soldier(25.0f);
  withAutoShoot(g, true, "Shot_Gun");
  g.run(1.0);
  EXPECT_TRUE(s.kills.empty());
  EXPECT_EQ(g.shotsFired(8), 0);
}

// The kill comes with a shot actually fired: an empty magazine clicks and
// kills nothing, and a soldier met during a reload dies only with the first
// shot after it.
TEST(ShotgunInstantKill, only_with_a_shot_fired) {
  {
    Gun g([](WeaponBehavior& w) {
      pumpShotgun(w);
      w.bulletsLeft = 0;
      // With no reserve the gun cannot reload, so the magazine stays empty for the whole run.
      w.ammo = 0;
    });
    SoldierDouble& s = g.soldier(10.0f);
    withAutoShoot(g, true, "Shot_Gun");
    g.run(1.0);
    EXPECT_TRUE(g.hub->isAutoFiring);
    EXPECT_TRUE(s.kills.empty());
    EXPECT_TRUE(g.gun->shotgunFireEnabled);
    // The auto-fire holds the trigger, which counts as one press and so gives one click.
    EXPECT_EQ(g.audio().timesPlayed("click"), 1);
    EXPECT_EQ(g.audio().timesPlayed("bang"), 0);
    EXPECT_TRUE(firing_test::scheduledShots().empty());
  }
  {
    Gun g(pumpShotgun);
    SoldierDouble& s = g.soldier(10.0f);
    // withAutoShoot is not used here because the switch must stay off until the reload is under
    // way.
    g.hub->selectedGunType = "Shot_Gun";
    g.draw();
    g.gun->bulletsLeft = 0;  // dry: the reload starts by itself
    g.run(1.0 / 60.0);
    ASSERT_TRUE(g.sights->reloading);
    WeaponBehavior::autoShoot = true;
    g.run(0.4);  // the first cartridges go in; a whole step must pass before a shot
    EXPECT_TRUE(s.kills.empty());
    EXPECT_TRUE(firing_test::scheduledShots().empty());
    EXPECT_EQ(g.audio().timesPlayed("bang"), 0);
    g.run(2.0);
    // The double marks itself dead on the kill, which ends the auto-fire, so exactly one kill and
    // one bang remain after 2 s.
    ASSERT_EQ(s.kills.size(), 1u);
    EXPECT_EQ(g.audio().timesPlayed("bang"), 1) << "the kill came with a shot and its sound";
  }
}

TEST(ShotgunButton, uses_no_shell_on_nothing_and_kills_with_a_shot) {
  Gun g(pumpShotgun);
  g.hub->selectedGunType = "Shot_Gun";
  g.draw();
  // Auto-shoot is still off, so the button call alone can fire. With no target ahead it must leave
  // all 8 shells.
  g.gun->ShotGunCustomFire();
  g.run(0.1);
  EXPECT_EQ(g.gun->bulletsLeft, 8);
  EXPECT_EQ(g.audio().timesPlayed("bang"), 0);

  SoldierDouble& s = g.soldier(10.0f);
  g.run(0.1);
  g.gun->ShotGunCustomFire();
  g.run(0.1);
  EXPECT_EQ(g.gun->bulletsLeft, 7);
  ASSERT_EQ(s.kills.size(), 1u);
  EXPECT_EQ(g.audio().timesPlayed("bang"), 1);
}

TEST(ShotgunButton, an_empty_magazine_kills_nothing) {
  Gun g([](WeaponBehavior& w) {
    pumpShotgun(w);
    w.bulletsLeft = 0;
    w.ammo = 0;
  });
  SoldierDouble& s = g.soldier(10.0f);
  g.hub->selectedGunType = "Shot_Gun";
  g.draw();
  g.gun->ShotGunCustomFire();
  g.run(0.1);
  EXPECT_TRUE(s.kills.empty());
  // The kill stays armed, since a press without a shot must not use it up.
  EXPECT_TRUE(g.gun->shotgunFireEnabled);
  EXPECT_TRUE(firing_test::scheduledShots().empty());
  EXPECT_EQ(g.audio().timesPlayed("bang"), 0);
}

}  // namespace

namespace {

// An explosive prop under the crosshair starts the auto-fire too, but never
// takes the shotgun's soldier kill.
TEST(AutoShoot, an_explosive_prop_is_a_target_without_the_instant_kill) {
  Gun g(pumpShotgun);
  {
    eng::World::BuildScope scope(g.world);
    eng::GameObject& barrel = player_test::box(g.world, "Barrel", {0, 1.89f, 10.0f}, {0.6f, 1.0f, 0.6f});
    // Enough to outlast the test: even at the 5000 of an instant kill it would take 20 hits, and
    // the magazine holds 8 shells.
    barrel.addComponent<ExplosiveObject>().hitPoints = 100000.0f;
  }
  withAutoShoot(g, true, "Shot_Gun");
  g.run(0.3);
  EXPECT_TRUE(g.hub->isAutoFiring);
  EXPECT_LT(g.gun->bulletsLeft, 8);
  // Shells were spent but the kill is still armed, which shows that these shots did not take it.
  EXPECT_TRUE(g.gun->shotgunFireEnabled);
}

}  // namespace

namespace {

// The auto-shoot test shows the health bar of the soldier under the
// crosshair in the classic mode, also with auto-shoot off, and hides it when
// the crosshair moves to another soldier or onto something else.
TEST(AutoShoot, the_soldier_under_the_crosshair_shows_its_health_bar_in_the_classic_mode) {
  Gun g(autoRifle);
  SoldierDouble& first = g.soldier(10.0f);
  SoldierDouble& second = g.soldier(10.0f);
  // soldier() only sets the distance ahead, so sideways placement moves the root; the hit box is
  // its child and follows.
  second.root->transform().setPosition({30.0f, 0.0f, 0.0f});
  eng::GameObject& wall = player_test::box(g.world, "Wall", {-30.0f, 1.89f, 10.0f}, {2, 2, 0.3f});
  std::vector<std::string> bars;
  // Both soldiers write to one list, so the order of hiding and showing across them can be
  // checked.
  for (SoldierDouble* s : {&first, &second}) {
    const std::string name = s->root->name;
    s->health->method("setHealthBarVisible", [&bars, name](const eng::Arg& a) {
      bars.push_back(name + (std::any_cast<bool>(a) ? " shown" : " hidden"));
    });
  }
  withAutoShoot(g, false);
  g.run(0.3);
  ASSERT_FALSE(bars.empty());
  EXPECT_EQ(bars.back(), first.root->name + " shown");

  // The 3 in depth keeps this hit box clear of the second soldier's, which returns to x = 30
  // further down.
  first.root->transform().setPosition({30.0f, 0.0f, 3.0f});  // the second comes under the crosshair
  second.root->transform().setPosition({0.0f, 0.0f, 0.0f});
  bars.clear();
  g.run(0.3);
  ASSERT_GE(bars.size(), 2u);
  EXPECT_EQ(bars[0], first.root->name + " hidden");
  EXPECT_EQ(bars[1], second.root->name + " shown");

  second.root->transform().setPosition({30.0f, 0.0f, 0.0f});  // the crosshair rests on the wall
  wall.transform().setPosition({0.0f, 1.89f, 10.0f});
  bars.clear();
  g.run(0.3);
  ASSERT_FALSE(bars.empty());
  EXPECT_EQ(bars.front(), second.root->name + " hidden");
  // Guards against the bar being shown again while the wall is under the crosshair.
  EXPECT_EQ(std::count(bars.begin(), bars.end(), second.root->name + " shown"), 0);
}

TEST(AutoShoot, outside_the_classic_mode_no_health_bar_is_shown) {
  LevelSelectionHandlerV2::modeSelected = 2;
  Gun g(autoRifle);
  SoldierDouble& s = g.soldier(10.0f);
  int shown = 0;
  // Adds 1 for true and 0 for false, so calls that hide the bar are allowed and only showing it
  // fails the test.
  s.health->method("setHealthBarVisible", [&shown](const eng::Arg& a) { shown += std::any_cast<bool>(a); });
  withAutoShoot(g, false);
  g.run(0.5);
  EXPECT_EQ(shown, 0);
}

}  // namespace
