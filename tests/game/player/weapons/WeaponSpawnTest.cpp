/*
 * Checks that a spawn point places its gun at its own position at the start and places another
 * once the first has been gone for the full wait.
 */
#include "game/player/weapons/WeaponSpawn.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/SimHarness.h"

TEST(WeaponSpawn, a_taken_gun_is_placed_again_spawnTime_later_and_the_first_one_at_once) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  w.defineTemplate("Test Gun", [](eng::World& world) -> eng::GameObject& { return world.create("Spawned Gun"); });
  eng::GameObject& point = w.create("Gun Spawn");
  point.transform().setPosition({3, 0.5f, 7});
  WeaponSpawn& spawn = point.addComponent<WeaponSpawn>();
  spawn.gunPrefab = "Test Gun";
  h.frames(2);
  ASSERT_TRUE(spawn.gunInstance);
  EXPECT_FLOAT_EQ(spawn.gunInstance->transform().position().z, 7.0f);

  w.destroy(spawn.gunInstance.get());
  // 29.5 s falls just short of the default 30 s, and one more second passes it.
  h.seconds(29.5);
  EXPECT_FALSE(spawn.gunInstance);
  h.seconds(1.0);
  ASSERT_TRUE(spawn.gunInstance) << "30 s after the gun was taken";
  EXPECT_FLOAT_EQ(spawn.timeLeft, 30.0f);
}
