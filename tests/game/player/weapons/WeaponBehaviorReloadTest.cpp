#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "tests/game/player/weapons/WeaponBehaviorFixture.h"

using firing_test::Gun;

namespace {

void rifle(WeaponBehavior& w) {
  w.bulletsPerClip = 30;
  w.bulletsToReload = 30;
  w.bulletsLeft = 10;
  w.ammo = 90;
  w.reloadTime = 1.75f;
  w.fireRate = 0.1f;
}

void shotgun(WeaponBehavior& w) {
  w.bulletsPerClip = 8;
  w.bulletsToReload = 1;
  w.bulletsLeft = 3;
  w.ammo = 90;
  w.reloadTime = 0.5f;
  w.fireRate = 0.6f;
}

TEST(Reload, whole_magazine_fills_after_reload_time_from_the_reserve) {
  struct Case {
    int left, reserve, leftAfter, reserveAfter;
  };
  for (const Case c : {Case{10, 90, 30, 70}, Case{5, 10, 15, 0}}) {
    Gun g([&](WeaponBehavior& w) {
      rifle(w);
      w.bulletsLeft = c.left;
      w.ammo = c.reserve;
    });
    g.draw();
    g.touch().tap("Reload");
    g.run(1.7);
    EXPECT_TRUE(g.sights->reloading);
    EXPECT_EQ(g.gun->bulletsLeft, c.left);
    EXPECT_EQ(g.audio().timesPlayed("reload"), 1);
    g.run(0.1);
    EXPECT_FALSE(g.sights->reloading);
    EXPECT_EQ(g.gun->bulletsLeft, c.leftAfter);
    EXPECT_EQ(g.gun->ammo, c.reserveAfter);
  }
}

TEST(Reload, reload_button_on_a_full_magazine_does_nothing) {
  Gun g([](WeaponBehavior& w) {
    rifle(w);
    w.bulletsLeft = 30;
  });
  g.draw();
  g.touch().tap("Reload");
  g.run(0.2);
  EXPECT_FALSE(g.sights->reloading);
  EXPECT_EQ(g.audio().timesPlayed("reload"), 0);
}

// Firing the magazine dry starts the reload by itself; the trigger held
// through it does not fire until the magazine is full again.
TEST(Reload, an_empty_magazine_starts_the_reload_by_itself) {
  Gun g([](WeaponBehavior& w) {
    rifle(w);
    w.bulletsLeft = 3;
  });
  g.draw();
  g.touch().press("Fire");
  g.run(0.6);
  EXPECT_EQ(g.gun->bulletsLeft, 0);
  EXPECT_TRUE(g.sights->reloading);
  EXPECT_EQ(g.audio().timesPlayed("reload"), 1);
  EXPECT_EQ(g.audio().timesPlayed("click"), 0);
  g.run(1.0);
  EXPECT_EQ(g.gun->bulletsLeft, 0);
  g.run(1.0);
  EXPECT_LT(g.gun->bulletsLeft, 30);  // full after the reload, then firing again
  EXPECT_GT(g.gun->bulletsLeft, 20);
  EXPECT_EQ(g.gun->ammo, 60);
}

// With nothing in the reserve either, the trigger clicks once per press.
TEST(Reload, an_empty_gun_clicks_once_per_press_and_does_not_reload) {
  Gun g([](WeaponBehavior& w) {
    rifle(w);
    w.bulletsLeft = 0;
    w.ammo = 0;
  });
  g.draw();
  g.touch().press("Fire");
  g.run(1.0);
  EXPECT_EQ(g.audio().timesPlayed("click"), 1);
  g.touch().release("Fire");
  g.run(0.1);
  g.touch().press("Fire");
  g.run(0.1);
  EXPECT_EQ(g.audio().timesPlayed("click"), 2);
  EXPECT_FALSE(g.sights->reloading);
  EXPECT_EQ(g.audio().timesPlayed("reload"), 0);
  EXPECT_EQ(g.audio().timesPlayed("bang"), 0);
  EXPECT_TRUE(firing_test::scheduledShots().empty());
}

// One cartridge at a time: the first goes in at once, each further one a
// reload time later; the last plays its own sound.
TEST(Reload, one_cartridge_at_a_time_timeline) {
  Gun g(shotgun);
  g.draw();
  g.touch().tap("Reload");
  g.run(1.0 / 60.0);
  const double start = eng::Time::timeAsDouble();
  EXPECT_EQ(g.gun->bulletsLeft, 4);
  for (int bullet = 2; bullet <= 5; ++bullet) {
    const double due = start + (bullet - 1) * 0.5;
    g.run(due - 0.05 - eng::Time::timeAsDouble());
    EXPECT_EQ(g.gun->bulletsLeft, 2 + bullet) << "before bullet " << bullet;
    g.run(due + 0.05 - eng::Time::timeAsDouble());
    EXPECT_EQ(g.gun->bulletsLeft, 3 + bullet) << "bullet " << bullet;
  }
  EXPECT_EQ(g.gun->ammo, 85);
  EXPECT_EQ(g.audio().timesPlayed("reload"), 4);
  EXPECT_EQ(g.audio().timesPlayed("reload last"), 1);
  g.run(1.0);
  EXPECT_FALSE(g.sights->reloading);
  EXPECT_EQ(g.gun->bulletsLeft, 8);
}

// Held fire stops a one-cartridge reload once the magazine holds two steps:
// the shot comes when more than a reload step has passed since the last
// cartridge, in place of the next one.
TEST(Reload, firing_interrupts_a_one_cartridge_reload) {
  Gun g([](WeaponBehavior& w) {
    shotgun(w);
    w.bulletsLeft = 2;
    w.reloadTime = 0.55f;
  });
  g.draw();
  g.touch().tap("Reload");
  g.run(0.7);  // two cartridges in: 4
  ASSERT_EQ(g.gun->bulletsLeft, 4);
  const float pressedAt = eng::Time::time();
  g.touch().press("Fire");
  g.run(1.0);
  g.touch().release("Fire");
  EXPECT_FALSE(g.sights->reloading);
  EXPECT_EQ(g.gun->bulletsReloaded, 0);
  const int left = g.gun->bulletsLeft;
  EXPECT_GT(g.gun->shootStartTime, pressedAt) << "a shot was fired";
  EXPECT_LT(left, 8);
  g.run(2.0);
  EXPECT_EQ(g.gun->bulletsLeft, left) << "the reload does not go on by itself";
}

// Switching away ends a reload: the magazine stays as it was, and it comes
// back with the gun, reserve and all.
TEST(Reload, switching_away_interrupts_and_magazine_and_reserve_survive) {
  Gun g(rifle);
  g.draw();
  g.touch().press("Fire");
  g.run(0.35);
  g.touch().release("Fire");
  g.run(0.2);
  const int left = g.gun->bulletsLeft;
  ASSERT_LT(left, 10);
  g.touch().tap("Reload");
  g.run(1.0);
  ASSERT_TRUE(g.sights->reloading);
  g.gun->gameObject().setActive(false);
  g.run(2.0);
  g.gun->gameObject().setActive(true);
  g.gun->InitializeWeapon();
  g.run(0.2);
  EXPECT_FALSE(g.sights->reloading);
  EXPECT_EQ(g.gun->bulletsLeft, left);
  EXPECT_EQ(g.gun->ammo, 90);
  g.run(2.0);
  EXPECT_EQ(g.gun->bulletsLeft, left) << "a half-done reload is not finished later";
  g.touch().tap("Reload");
  g.run(1.9);
  EXPECT_EQ(g.gun->bulletsLeft, 30);
  EXPECT_EQ(g.gun->ammo, 90 - (30 - left));
}

}  // namespace

namespace {

// A dry magazine at level start waits for the level's first two seconds.
TEST(Reload, no_reload_in_the_levels_first_two_seconds) {
  Gun g([](WeaponBehavior& w) {
    rifle(w);
    w.bulletsLeft = 0;
  });
  g.run(1.9);
  EXPECT_EQ(g.audio().timesPlayed("reload"), 0);
  EXPECT_EQ(g.gun->bulletsLeft, 0);
  g.run(0.2);
  EXPECT_TRUE(g.sights->reloading);
  g.run(1.8);
  EXPECT_EQ(g.gun->bulletsLeft, 30);
}

// Throws below five are not stored, so the stored grenade count stays at 5.
TEST(Grenade, throws_store_the_count_down_to_five) {
  Gun g([](WeaponBehavior& w) {
    w.doReload = false;
    w.ammo = 7;
    w.fireRate = 0.6f;
    w.bulletsLeft = 0;
  });
  g.draw();
  std::vector<int> stored;
  for (int i = 0; i < 4; ++i) {
    g.gun->Fire();
    g.run(0.7);
    stored.push_back(eng::Prefs::getInt("TotalGrenades", -1));
  }
  EXPECT_EQ(g.gun->ammo, 3);
  EXPECT_EQ(stored, (std::vector<int>{6, 5, 5, 5}));
}

}  // namespace

namespace {

// Sprinting cuts a whole-magazine reload short: past half of the reload time
// the magazine counts as filled, before it the magazine stays as it was.
TEST(Reload, sprinting_cuts_a_reload_short_full_only_past_half_time) {
  struct Case {
    double sprintAfter;
    int leftAfter;
  };
  for (const Case c : {Case{1.0, 30}, Case{0.5, 0}}) {
    Gun g(rifle);
    g.draw();
    g.gun->bulletsLeft = 0;  // dry: the reload starts by itself
    g.run(1.0 / 60.0);
    ASSERT_TRUE(g.sights->reloading);
    g.run(c.sprintAfter);
    g.touch().press("Sprint");
    g.touch().press("Forward");
    g.run(0.3);
    ASSERT_TRUE(g.walker->sprintActive) << "the rig sprints";
    EXPECT_FALSE(g.sights->reloading) << c.sprintAfter;
    EXPECT_EQ(g.gun->bulletsLeft, c.leftAfter) << c.sprintAfter;
    g.run(2.0);
    EXPECT_EQ(g.gun->bulletsLeft, c.leftAfter) << "while sprinting " << c.sprintAfter;
  }
}

}  // namespace

namespace {

// "Reload" pressed while sprinting stops the sprint and reloads.
TEST(Reload, reload_pressed_while_sprinting_ends_the_sprint_and_reloads) {
  Gun g(rifle);
  g.draw();
  g.touch().press("Sprint");
  g.touch().press("Forward");
  g.run(0.3);
  ASSERT_TRUE(g.walker->sprintActive) << "the rig sprints";
  g.touch().tap("Reload");
  g.run(0.1);
  EXPECT_FALSE(g.walker->sprintActive);
  EXPECT_TRUE(g.walker->cancelSprint);
  EXPECT_TRUE(g.sights->reloading);
  g.run(1.0);
  EXPECT_FALSE(g.walker->sprintActive) << "the sprint waits for the reload";
  g.run(0.8);
  EXPECT_EQ(g.gun->bulletsLeft, 30);
  EXPECT_EQ(g.gun->ammo, 70);
  g.run(0.2);
  EXPECT_TRUE(g.walker->sprintActive) << "the held sprint goes on after the reload";
}

// A manual reload that runs to its end leaves no mark: a later reload cut
// short by sprinting past half its time still fills the magazine.
TEST(Reload, a_finished_manual_reload_does_not_stop_a_later_cut_reload_from_filling) {
  Gun g(rifle);
  g.draw();
  g.touch().tap("Reload");
  g.run(1.9);
  ASSERT_EQ(g.gun->bulletsLeft, 30);
  EXPECT_FALSE(g.gun->sprintReloadState);

  g.gun->bulletsLeft = 0;  // dry: the reload starts by itself
  g.run(1.0 / 60.0);
  ASSERT_TRUE(g.sights->reloading);
  g.run(1.0);
  g.touch().press("Sprint");
  g.touch().press("Forward");
  g.run(0.3);
  ASSERT_TRUE(g.walker->sprintActive) << "the rig sprints";
  EXPECT_FALSE(g.sights->reloading);
  EXPECT_EQ(g.gun->bulletsLeft, 30);
}

}  // namespace

namespace {

// The hub's reloading state runs from the start of a reload to its end, and
// a reload cut short leaves it clear.
TEST(Reload, the_hub_knows_a_magazine_is_being_changed_until_the_reload_ends_or_is_cut) {
  Gun g(rifle);
  g.draw();
  EXPECT_FALSE(g.hub->isChangingMag);
  g.touch().tap("Reload");
  g.run(0.1);
  EXPECT_TRUE(g.hub->isChangingMag);
  g.run(1.7);
  EXPECT_EQ(g.gun->bulletsLeft, 30);
  EXPECT_FALSE(g.hub->isChangingMag);

  g.gun->bulletsLeft = 0;  // dry: the reload starts by itself
  g.run(0.1);
  ASSERT_TRUE(g.hub->isChangingMag);
  g.touch().press("Sprint");
  g.touch().press("Forward");
  g.run(0.3);
  ASSERT_TRUE(g.walker->sprintActive) << "the rig sprints";
  EXPECT_FALSE(g.sights->reloading);
  EXPECT_FALSE(g.hub->isChangingMag);
}

// The stance gate while sprinting with sprint reloads allowed: the hub's
// shootWhileSprint lets the gun fire, except while it reloads.
TEST(StanceGate, with_sprint_reload_the_hubs_shoot_while_sprint_decides_whether_a_sprinter_can_shoot) {
  struct Case {
    bool shootWhileSprint;
    bool reloading;
    bool canShoot;
  };
  for (const Case c : {Case{true, false, true}, Case{false, false, false}}) {
    Gun g(rifle);
    g.walker->sprintReload = true;
    g.hub->shootWhileSprint = c.shootWhileSprint;
    g.draw();
    g.touch().press("Sprint");
    g.touch().press("Forward");
    g.run(0.3);
    ASSERT_TRUE(g.walker->sprintActive) << "the rig sprints";
    EXPECT_EQ(g.gun->canShoot, c.canShoot) << "shootWhileSprint " << c.shootWhileSprint;
  }
}

}  // namespace
