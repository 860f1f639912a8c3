// The classic waves: the plan splits the level's total into groups of one to
// three, the first soldier comes 2 s into the level, each group's soldiers
// come 0.5 s apart at points hidden from the player (never the two nearest),
// and the next group only once the running one has lost as many soldiers.

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/game/level/waves/WaveLevel.h"

namespace {

using level_test::WaveLevel;

TEST(EnemySpawner, a_plan_of_seven_is_groups_of_one_to_three_summing_to_seven) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    eng::Random::seed(seed);
    EnemySpawner plan;
    plan.setEnemyWavesPlan(7, 3);
    ASSERT_FALSE(plan.enemyRandomWavesSizes.empty());
    for (int size : plan.enemyRandomWavesSizes) EXPECT_TRUE(size >= 1 && size <= 3) << "seed " << seed;
    EXPECT_EQ(std::accumulate(plan.enemyRandomWavesSizes.begin(), plan.enemyRandomWavesSizes.end(), 0), 7)
        << "seed " << seed;
  }
}

TEST(EnemySpawner, the_hidden_point_search_skips_the_two_nearest_and_keeps_four_hidden_ones_nearest_first) {
  WaveLevel t;
  // The three nearest points stand before the wall; the two nearest are
  // skipped, the third is seen, then come the hidden ones.
  t.build(3, {{0, 1, 14}, {0, 1, -4}, {4, 1, 0}, {-6, 1, 12}, {6, 1, 16}, {0, 1, 20}, {0, 1, 30}, {3, 1, -3}});
  t.h.frames(1);
  const EnemySpawner::Points hidden = t.spawner->getNearestInvisiblePoints();
  std::vector<std::string> names;
  for (const auto& p : hidden) names.push_back(p->gameObject().name);
  EXPECT_EQ(names, (std::vector<std::string>{"Spawn 3", "Spawn 0", "Spawn 4", "Spawn 5"}));
  EXPECT_TRUE(t.spawner->distanceList.empty()) << "the sort consumes its scratch list";
}

TEST(EnemySpawner, the_first_soldier_comes_two_seconds_in_and_a_group_spawns_half_a_second_apart_at_hidden_points) {
  WaveLevel t;
  t.build(7);
  t.hub->startRoutine(t.hub->initEnemiesWave(), "initEnemiesWave");
  t.h.seconds(1.95);
  EXPECT_TRUE(t.soldiers().empty());
  t.h.seconds(0.1);
  ASSERT_EQ(t.soldiers().size(), 1u) << "1.5 s to the plan, 0.5 s to the first soldier";
  const int first = t.spawner->enemyRandomWavesSizes.front();
  t.h.seconds(0.5 * (first - 1) + 0.05);
  EXPECT_EQ(static_cast<int>(t.soldiers().size()), first);
  t.h.seconds(3.0);
  EXPECT_EQ(static_cast<int>(t.soldiers().size()), first) << "the next group waits for the kills";
  EXPECT_EQ(t.hub->soldierIndex, first);
  for (const level_test::WaveSoldier* s : t.soldiers()) EXPECT_GT(s->transform().position().z, 5.0f) << "behind the wall";
}

TEST(EnemySpawner, the_next_group_starts_when_the_running_one_has_lost_as_many_soldiers) {
  WaveLevel t;
  t.build(7);
  t.hub->startRoutine(t.hub->initEnemiesWave(), "initEnemiesWave");
  t.h.seconds(4.0);
  const std::vector<int> plan = t.spawner->enemyRandomWavesSizes;
  ASSERT_GE(plan.size(), 3u);
  for (int k = 0; k < plan[0] - 1; ++k) t.kill();
  t.h.seconds(2.0);
  EXPECT_EQ(t.hub->soldierIndex, plan[0]) << "one soldier of the group still stands";
  t.kill();
  EXPECT_EQ(t.spawner->currentEnemyWave, 1);
  t.h.seconds(0.5 * plan[1] + 0.05);
  EXPECT_EQ(t.hub->soldierIndex, plan[0] + plan[1]);
  EXPECT_EQ(t.kills->text, std::to_string(plan[0]) + "/7");
}

TEST(EnemySpawner, two_draws_of_the_same_candidate_become_neighbours_and_a_single_candidate_is_index_zero) {
  WaveLevel t;
  // Two visible points and exactly one hidden point: the index is always 0.
  t.build(3, {{0, 1, -4}, {4, 1, 0}, {0, 1, 14}});
  EnemySpawner::previousRandom = 0;
  t.hub->startRoutine(t.hub->SpawnSoldierWaveGroup(3), "SpawnSoldierWaveGroup");
  t.h.seconds(1.6);
  ASSERT_EQ(t.soldiers().size(), 3u);
  for (const level_test::WaveSoldier* s : t.soldiers()) EXPECT_FLOAT_EQ(s->transform().position().z, 14.0f);
  EXPECT_EQ(EnemySpawner::previousRandom, 0);
}

TEST(EnemySpawner, a_group_without_a_hidden_point_comes_at_the_farthest_point_and_says_so) {
  WaveLevel t;
  // Every point stands before the wall.
  t.build(2, {{0, 1, -4}, {4, 1, 0}, {-3, 1, -2}, {2, 1, -9}});
  t.hub->startRoutine(t.hub->SpawnSoldierWaveGroup(2), "SpawnSoldierWaveGroup");
  t.h.seconds(1.1);
  ASSERT_EQ(t.soldiers().size(), 2u) << "the group still finishes";
  for (const level_test::WaveSoldier* s : t.soldiers()) EXPECT_FLOAT_EQ(s->transform().position().z, -9.0f);
  EXPECT_TRUE(t.h.logged("wave group: no hidden spawn point, the soldier comes at the farthest point \"Spawn 3\""));
}

TEST(PlayerVisibilityCalculator, the_probe_faces_the_player_and_keeps_its_answer_when_the_ray_hits_nothing) {
  WaveLevel t;
  t.build(1, {{0, 1, -4}, {0, 1, 14}});
  t.h.frames(1);
  PlayerVisibilityCalculator* open = t.spawner->spawnPoints[0]->gameObject().getComponent<PlayerVisibilityCalculator>();
  PlayerVisibilityCalculator* walled = t.spawner->spawnPoints[1]->gameObject().getComponent<PlayerVisibilityCalculator>();
  EXPECT_TRUE(open->checkPlayerVisibility());
  EXPECT_FALSE(walled->checkPlayerVisibility());
  EXPECT_GT(glm::dot(open->transform().forward(), glm::normalize(eng::Vec3(0, -1, 4))), 0.99f) << "it faces the player";
  // A mask that sees nothing keeps the last answer.
  walled->layermask = eng::LayerMask();
  EXPECT_FALSE(walled->checkPlayerVisibility());
}

}  // namespace
