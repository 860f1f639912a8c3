// A shot in the sniper mode: the first completes the fire-button hint (its
// pointers go, the stored flag is set) and every shot is counted by the
// sniper manager.

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "tests/game/player/weapons/WeaponBehaviorFixture.h"

using firing_test::Gun;

namespace {

TEST(SniperShot, the_first_shot_ends_the_fire_button_hint_and_every_shot_is_counted) {
  LevelSelectionHandlerV2::modeSelected = 3;
  Gun g([](WeaponBehavior& w) {
    w.semiAuto = true;
    w.fireRate = 0.5f;
  });
  eng::GameObject* left = nullptr;
  eng::GameObject* right = nullptr;
  int counted = 0;
  {
    eng::World::BuildScope scope(g.world);
    left = &g.world.create("Fire Left Pointer");
    right = &g.world.create("Fire Right Pointer");
    SniperModeManager& manager = g.world.create("Sniper Mode Manager").addComponent<SniperModeManager>();
    // Binds the counting call by name, so the test sees how often a shot reaches the manager
    // without relying on the manager's own totals.
    manager.method("addToTotalBulletsFired", [&counted] { ++counted; });
    SniperModeManager::instance = &manager;
  }
  g.hub->fireButtonLeftPointer = left;
  g.hub->fireButtonRightPointer = right;
  g.draw();
  const int before = g.gun->bulletsLeft;
  g.touch().tap("Fire");
  // 0.7 s outlasts the fireRate of 0.5 set above, so the second tap fires its own shot instead of
  // falling inside the first one's interval.
  g.run(0.7);
  g.touch().tap("Fire");
  g.run(0.7);
  // Stops the test unless both taps fired, because the count and the hint checks below mean
  // nothing without two real shots.
  ASSERT_EQ(g.shotsFired(before), 2);
  EXPECT_EQ(counted, 2);
  EXPECT_TRUE(SniperModeManager::fireButtonTutorialDone);
  // Reading with a default of 0 makes a key that was never stored fail here.
  EXPECT_EQ(eng::Prefs::getInt("fireButtonTutorialDone", 0), 1);
  EXPECT_FALSE(left->activeSelf());
  EXPECT_FALSE(right->activeSelf());
}

TEST(SniperShot, outside_the_sniper_mode_a_shot_leaves_the_hint_alone) {
  Gun g([](WeaponBehavior& w) { w.semiAuto = true; });
  g.draw();
  const int before = g.gun->bulletsLeft;
  g.touch().tap("Fire");
  g.run(0.3);
  // One real shot is needed first; otherwise the untouched flag and the absent key would prove
  // nothing.
  ASSERT_EQ(g.shotsFired(before), 1);
  EXPECT_FALSE(SniperModeManager::fireButtonTutorialDone);
  EXPECT_FALSE(eng::Prefs::hasKey("fireButtonTutorialDone"));
}

}  // namespace
