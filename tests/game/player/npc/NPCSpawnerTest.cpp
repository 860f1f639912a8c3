/*
 * Takes a spawner through its whole life on the simulated clock: the first character after a
 * delay, a replacement once that one is gone, and an end when its total is used up.
 */
#include "game/player/npc/NPCSpawner.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/player/npc/AI.h"
#include "tests/support/SimHarness.h"

TEST(NPCSpawner, it_keeps_at_most_its_active_characters_and_stops_after_its_total) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  w.defineTemplate("Test Character", [](eng::World& world) -> eng::GameObject& {
    eng::GameObject& o = world.create("Spawned Character");
    o.addComponent<AI>();
    return o;
  });
  eng::GameObject& point = w.create("Spawner");
  NPCSpawner& spawner = point.addComponent<NPCSpawner>();
  spawner.NPCPrefab = "Test Character";
  spawner.spawnDelay = 1.0f;
  spawner.spawnTime = 5.0f;
  spawner.maxActiveNpcs = 1;
  spawner.NpcsToSpawn = 2;
  spawner.huntPlayer = true;

  h.seconds(0.9);
  EXPECT_EQ(spawner.spawnedNpcAmt, 0);
  h.seconds(0.2);
  ASSERT_EQ(spawner.spawnedNpcAmt, 1);
  AI* first = spawner.Npcs.front().get();
  EXPECT_TRUE(first->spawned);
  EXPECT_TRUE(first->huntPlayer);
  // Ten seconds is twice spawnTime, so it is the limit of one active character that holds the
  // spawner back.
  h.seconds(10.0);
  EXPECT_EQ(spawner.spawnedNpcAmt, 1) << "one active at a time";

  w.destroy(&first->gameObject());
  // The wait starts at the loss: 4.5 s is short of spawnTime's 5 s, and one more second passes it.
  h.seconds(4.5);
  EXPECT_EQ(spawner.spawnedNpcAmt, 1);
  h.seconds(1.0);
  EXPECT_EQ(spawner.spawnedNpcAmt, 2) << "spawnTime after the first went";
  // The front entry is now the second character, as the destroyed one has left the list.
  w.destroy(&spawner.Npcs.front()->gameObject());
  h.seconds(10.0);
  EXPECT_EQ(spawner.spawnedNpcAmt, 2) << "no more than NpcsToSpawn";
}
