/*
 * Checks the registry that soldiers use to find one another and to share cover spots. Combatants
 * are entered as they are created, and the queries filter them by team, by priority and by
 * distance. The fixture's player is already registered before a test adds its own combatants, so
 * it takes the first identifier and counts in queries for team 0.
 */
#include "game/level/soldiers/ControllerScript.h"

#include <gtest/gtest.h>

#include "tests/game/level/soldiers/SoldierFixture.h"

namespace {

using soldier_test::Field;

Marlowen::TargetScript& combatant(Field& f, const char* name, eng::Vec3 at, int team) {
  eng::World::BuildScope scope(f.world);
  eng::GameObject& o = f.world.create(name);
  o.transform().setPosition(at);
  Marlowen::TargetScript& t = o.addComponent<Marlowen::TargetScript>();
  t.myTeamID = team;
  return t;
}

TEST(ControllerScript, identifiers_start_at_1_and_teams_are_listed_by_priority) {
  Field f;
  Marlowen::TargetScript& a = combatant(f, "A", {0, 1, 0}, 3);
  Marlowen::TargetScript& b = combatant(f, "B", {40, 1, 0}, 3);
  // Changed after registration, so the lists have to look at the priority when they are asked, not
  // when the combatant is entered.
  b.targetPriority = -1.0f;
  EXPECT_EQ(f.playerAwareness->GetUniqueID(), 1);
  EXPECT_EQ(a.GetUniqueID(), 2);
  EXPECT_EQ(f.controller->GetCurrentTargetsWithIDs({3}).size(), 1u) << "a negative priority hides B";
  // The player and A make two; B is hidden here as well.
  EXPECT_EQ(f.controller->GetCurrentAIsWithIDs({0, 3}).size(), 2u);
}

TEST(ControllerScript, radius_queries_find_the_teams_members_within_reach_across_cells) {
  Field f;
  combatant(f, "Near", {15.5f, 1, 0}, 3);   // across a cell edge from the origin of the query
  combatant(f, "Edge", {16.5f, 1, 0}, 3);
  combatant(f, "Far", {30, 1, 0}, 3);
  combatant(f, "Other team", {16, 1, 0}, 4);
  // Near and Edge are each 0.5 m from the query point, on either side of it. The other team's
  // combatant stands exactly on the point, so only the team filter can keep it out.
  const auto found = f.controller->GetCurrentAIsWithinRadius({3}, 2.0f, {16, 1, 0});
  // An assertion, because the lines below index the result. Near comes first, as it was created
  // first.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->gameObject().name, "Near");
  EXPECT_EQ(found[1]->gameObject().name, "Edge");
  EXPECT_TRUE(f.controller->TargetOnTeamsInRadius({4}, 1.0f, {16, 1, 0}));
  EXPECT_FALSE(f.controller->TargetOnTeamsInRadius({4}, 1.0f, {30, 1, 0}));
  // Naming a team twice must not list its members twice.
  EXPECT_EQ(f.controller->GetCurrentAIsWithinRadius({3, 3}, 2.0f, {16, 1, 0}).size(), 2u) << "each once";
}

TEST(ControllerScript, a_dynamic_cover_spot_is_in_use_within_its_similarity_distance) {
  Field f;
  f.controller->AddACoverSpot({5, 0, 5});
  // 1.5 m away still counts as the same spot, while 2.5 m in the next check does not.
  EXPECT_TRUE(f.controller->isDynamicCoverSpotCurrentlyUsed({6.5f, 0, 5}));
  EXPECT_FALSE(f.controller->isDynamicCoverSpotCurrentlyUsed({7.5f, 0, 5}));
  f.controller->RemoveACoverSpot({5, 0, 5});
  EXPECT_FALSE(f.controller->isDynamicCoverSpotCurrentlyUsed({5, 0, 5}));
}

}  // namespace
