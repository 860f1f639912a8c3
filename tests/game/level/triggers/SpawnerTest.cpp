/*
 * Runs spawners frame by frame against a template that counts its own builds, and compares that
 * count with the spawner's tally and state. A Normal spawner refills after a kill reported under
 * its own SpawnID, while a Once spawner switches itself off at its total. Identities are random
 * draws, so the last test seeds the generator to force a clash.
 */
#include "game/level/triggers/Spawner.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "tests/support/SimHarness.h"

namespace {

struct Stage {
  eng::test::SimHarness h;
  int spawned = 0;

  Stage() {
    // The template captures this, so a Stage must stay where it was built.
    h.world().defineTemplate("Grunt", [this](eng::World& w) -> eng::GameObject& {
      ++spawned;
      return w.create("Grunt");
    });
  }
  Spawner& spawner(Spawner::SpawnTypes type, int total, std::string templ = "Grunt") {
    Spawner& s = h.world().create("Spawner").addComponent<Spawner>();
    s.spawnType = type;
    s.totalEnemy = total;
    s.EasyEnemy = std::move(templ);
    return s;
  }
};

TEST(Spawner, normal_keeps_its_total_alive_one_spawn_a_frame_and_replaces_the_killed) {
  Stage st;
  Spawner& s = st.spawner(Spawner::SpawnTypes::Normal, 10);
  st.h.frames(11);  // the first frame starts it
  EXPECT_EQ(st.spawned, 10);
  st.h.frames(5);
  EXPECT_EQ(st.spawned, 10);
  s.killEnemy(s.SpawnID + 1);  // another spawner's soldier
  st.h.frames(1);
  EXPECT_EQ(st.spawned, 10);
  s.killEnemy(s.SpawnID);
  st.h.frames(2);
  EXPECT_EQ(st.spawned, 11);
}

TEST(Spawner, once_stops_after_its_total_and_a_missing_template_is_logged_but_counted) {
  Stage st;
  Spawner& s = st.spawner(Spawner::SpawnTypes::Once, 3, "");
  st.h.frames(6);
  EXPECT_TRUE(st.h.logged("ERROR: No easy enemy Prefab loaded"));
  // A failed attempt counts too, so the spawner ends after three tries instead of trying forever.
  EXPECT_EQ(s.spawnedEnemy, 3);
  EXPECT_FALSE(s.Spawn);
}

TEST(Spawner, an_identity_another_spawner_holds_is_drawn_again) {
  Stage st;
  eng::Random::seed(42);
  // Learns the first draw of seed 42; seeding again below makes the late spawner draw this taken
  // number first.
  const int first = eng::Random::range(1, 500);
  Spawner& holder = st.spawner(Spawner::SpawnTypes::Once, 0);
  holder.SpawnID = first;
  holder.setEnabled(false);  // keeps the identity it was given
  Spawner& late = st.spawner(Spawner::SpawnTypes::Once, 0);
  eng::Random::seed(42);
  st.h.frames(1);
  EXPECT_GE(late.SpawnID, 1);
  EXPECT_LE(late.SpawnID, 499);
  EXPECT_NE(late.SpawnID, first);
}

}  // namespace
