/*
 * Checks three components that steer soldiers or agents: a lure that moves to a goal and then
 * restores a soldier's enemies, an attack that draws one spawn point for a soldier to head for,
 * and a script that gives an agent its destination. Each test wires the component's fields before
 * it wakes, runs the simulation for a set time and reads the resulting state.
 */
#include "game/level/soldiers/TrapForEnemy.h"

#include <gtest/gtest.h>

#include "game/level/soldiers/CustomAttack.h"
#include "game/level/soldiers/assignNavMeshTarget.h"
#include "tests/game/level/soldiers/SoldierFixture.h"

namespace {

using Marlowen::BaseScript;
using soldier_test::Soldier;

TEST(TrapForEnemy, the_lure_drifts_then_goes_and_gives_the_soldier_back_its_enemies) {
  soldier_test::Field f({-30, 0, -30});
  Soldier& s = f.soldier({.at = {0, 0, 10}, .idle = BaseScript::IdleBehaviour::Custom});
  s.awareness->enemyTeamsIDs = {7};  // lured away from its real enemies
  // A handle turns false once its object is destroyed, which lets the test check that the lure is
  // gone without touching freed memory.
  eng::Handle<Marlowen::TrapForEnemy> trap;
  {
    eng::World::BuildScope scope(f.world);
    eng::GameObject& goal = f.world.create("Lure Goal");
    goal.transform().setPosition({10, 0, 0});
    eng::GameObject& o = f.world.create("Lure");
    trap = &o.addComponent<Marlowen::TrapForEnemy>();
    trap->baseScript = s.brain;
    trap->gunScript = s.gun;
    trap->targetPosition = &goal.transform();
    trap->actualEnemyIds = {0};
    trap->lerpSpeed = 2.0f;
  }
  f.h.seconds(2.0);
  ASSERT_TRUE(trap);
  EXPECT_NEAR(trap->transform().position().x, 4.0f, 0.1f) << "2 m a second toward its goal";
  EXPECT_EQ(s.awareness->enemyTeamsIDs, std::vector<int>{7});
  // Brings the total to 5.1 s, just past the 5 s at which the lure ends and changes the soldier's
  // enemies, gun range and agent.
  f.h.seconds(3.1);
  EXPECT_FALSE(trap) << "gone 5 s after it started";
  EXPECT_EQ(s.awareness->enemyTeamsIDs, std::vector<int>{0});
  EXPECT_EQ(s.gun->maximumDistToFireGun, 4000.0f);
  EXPECT_FALSE(s.agent->enabled());
  EXPECT_EQ(s.agent->speed, 0.0f);
}

TEST(CustomAttack, team_deathmatch_soldiers_head_for_one_drawn_spawn_point) {
  soldier_test::Field f({-30, 0, -30});
  std::vector<eng::Handle<eng::Transform>> spawns;
  {
    eng::World::BuildScope scope(f.world);
    for (int i = 0; i < 4; ++i) {
      eng::GameObject& p = f.world.create("Enemy Spawn");
      // The points stand at x -15, -5, 5 and 15. They are made before the soldier because `tune`
      // copies the list into the component before it wakes.
      p.transform().setPosition({-15.0f + 10.0f * i, 0, 30});
      spawns.emplace_back(&p.transform());
    }
  }
  Soldier& s = f.soldier({.at = {0, 0, 0}, .idle = BaseScript::IdleBehaviour::Custom, .withGun = false},
                         [&](Soldier& so) { so.root->addComponent<Marlowen::CustomAttack>().spawnPoints = spawns; });
  f.h.frames(1);
  // The index is static, so it is read from the class after a frame has run. Both bounds are
  // asserted because it then indexes `spawns`.
  ASSERT_GE(Marlowen::CustomAttack::targetIndex, 0);
  ASSERT_LT(Marlowen::CustomAttack::targetIndex, 4);
  EXPECT_EQ(s.brain->keyTransform.get(), spawns[static_cast<size_t>(Marlowen::CustomAttack::targetIndex)].get());
  EXPECT_TRUE(f.h.logged("awake of custom attack"));
}

TEST(assignNavMeshTarget, the_agent_heads_for_the_target_when_it_starts) {
  soldier_test::Field f({-30, 0, -30});
  eng::NavMeshAgent* agent = nullptr;
  eng::Transform* goal = nullptr;
  {
    eng::World::BuildScope scope(f.world);
    eng::GameObject& g = f.world.create("Goal");
    g.transform().setPosition({10, 0, 20});
    goal = &g.transform();
    eng::GameObject& walker = f.world.create("Walker");
    walker.transform().setPosition({0, 0, 20});
    agent = &walker.addComponent<eng::NavMeshAgent>();
    Marlowen::assignNavMeshTarget& a = walker.addComponent<Marlowen::assignNavMeshTarget>();
    // Set inside the build scope, because the destination is given at start and both fields must
    // be filled by then.
    a.agent = agent;
    a.target = goal;
  }
  f.h.seconds(5.0);
  // The goal is 10 m away, so the agent has to cover about 9.4 m in 5 s, or nearly 1.9 m a second
  // on average.
  EXPECT_LT(eng::math::distance(agent->transform().position(), goal->position()), 0.6f);
}

}  // namespace
