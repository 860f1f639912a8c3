/*
 * Checks that the script recomputes a soldier's target priority from the combatants of the chosen
 * teams within its radius, and that the result reaches the watched soldier's awareness.
 */
#include "game/level/soldiers/AdjustPriorityScript.h"

#include <gtest/gtest.h>

#include "tests/game/level/soldiers/SoldierFixture.h"

namespace {

using Marlowen::BaseScript;
using soldier_test::Soldier;

using soldier_test::Alone;

TEST(AdjustPriorityScript, each_combatant_nearby_raises_the_priority_from_minus_one) {
  Alone f;
  Soldier& watched = f.idle({0, 0, 10});
  f.idle({3, 0, 10});
  f.idle({0, 0, 14});
  f.idle({25, 0, 25});  // out of reach
  Marlowen::AdjustPriorityScript* adjust = nullptr;
  {
    eng::World::BuildScope scope(f.world);
    eng::GameObject& o = f.world.create("Priority");
    o.transform().setPosition({0, 0, 10});
    adjust = &o.addComponent<Marlowen::AdjustPriorityScript>();
    adjust->teamNumbersToLookFor = {1};
    // The neighbours stand 3 m and 4 m away, inside the 6 m radius; the third soldier is about 29
    // m away.
    adjust->radiusToIncreasePriority = 6.0f;
    adjust->amountToIncreasePerTargetFound = 0.75f;
    adjust->targetScript = watched.awareness;
  }
  f.h.seconds(1.1);
  // The base of -1 is raised once per combatant found: -1 + 3 * 0.75 = 1.25.
  EXPECT_FLOAT_EQ(adjust->newPriority, -1.0f + 3 * 0.75f) << "itself and two neighbours";
  EXPECT_FLOAT_EQ(watched.awareness->targetPriority, adjust->newPriority);
  adjust->teamNumbersToLookFor = {0};
  // Long enough for another evaluation, which starts again from -1 instead of adding to the 1.25
  // reached before.
  f.h.seconds(1.0);
  EXPECT_FLOAT_EQ(watched.awareness->targetPriority, -1.0f) << "no combatant of those teams nearby hides it";
}

}  // namespace
