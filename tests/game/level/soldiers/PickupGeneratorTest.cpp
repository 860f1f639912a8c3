/*
 * Kills rows of soldiers that each carry a hidden pickup and looks at which pickups outlive them,
 * then reads the sprint speed set for soldiers near to and far from the player. A separate case
 * builds pickups directly and checks which model and gun they show. The soldiers come from a Field
 * whose carrier() attaches the generator before the soldier wakes. Random results are judged by
 * bounds over many draws, not by exact values.
 */
#include "game/level/soldiers/PickupGenerator.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/level/soldiers/PickupChooser.h"
#include "tests/game/level/soldiers/SoldierFixture.h"

namespace {

using Marlowen::BaseScript;

struct Carriers : soldier_test::Field {
  // The negative priority keeps the player off the soldiers' enemy lists, so they have nobody to
  // fight while the test runs.
  Carriers() : Field({0, 0, 0}) { playerAwareness->targetPriority = -1.0f; }

  /// A soldier at `at` carrying a hidden pickup.
  soldier_test::Soldier& carrier(eng::Vec3 at) {
    return soldier({.at = at, .type = BaseScript::AIType::Custom, .idle = BaseScript::IdleBehaviour::Custom,
                    .withGun = false},
                   [this](soldier_test::Soldier& s) {
                     // The pickup is a child of the soldier, so it is destroyed with it unless it
                     // is detached first. The tag is how the tests find the survivors.
                     eng::GameObject& pickup = world.create("Pickup", &s.root->transform());
                     pickup.tag = "Test Pickup";
                     pickup.setActive(false);
                     PickupGenerator& g = s.root->addComponent<PickupGenerator>();
                     g.pickup = &pickup;
                     g.coolDownTimeForSpeedHandler = 0.5f;
                   });
  }
};

TEST(PickupGenerator, two_kills_in_three_drop_the_pickup_where_the_soldier_died) {
  Carriers f;
  // Thirty deaths stay far below this total, so none of these soldiers counts as the last one.
  f.hub->totalSoldiers = 100;
  std::vector<soldier_test::Soldier*> fallen;
  for (int i = 0; i < 30; ++i) fallen.push_back(&f.carrier({-29.0f + 2.0f * i, 0, 20}));
  f.h.frames(2);
  for (soldier_test::Soldier* s : fallen) s->brain->KillAI(false);
  f.h.frames(2);
  // Kept pickups go with their soldier: only the dropped ones are left,
  // shown and on their own.
  int dropped = 0;
  for (eng::GameObject* o : f.world.findAllWithTag("Test Pickup")) {
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(o->transform().parent(), nullptr);
    EXPECT_EQ(o->transform().position().z, 20.0f);
    ++dropped;
  }
  // Two in three of 30 is 20 on average; 13 to 27 pass, which leaves room for chance.
  EXPECT_GT(dropped, 12);
  EXPECT_LT(dropped, 28);
}

TEST(PickupGenerator, the_last_soldier_never_drops_one) {
  Carriers f;
  std::vector<soldier_test::Soldier*> last;
  for (int i = 0; i < 10; ++i) last.push_back(&f.carrier({-10.0f + 2.0f * i, 0, 20}));
  f.h.frames(2);
  for (soldier_test::Soldier* s : last) {
    // Raised before each kill to one more than the deaths so far, so every soldier in turn dies as
    // the last one.
    f.hub->totalSoldiers = f.hub->aiDeathCount + 1;
    s->brain->KillAI(false);
  }
  f.h.frames(2);
  EXPECT_TRUE(f.world.findAllWithTag("Test Pickup").empty());
}

TEST(PickupGenerator, a_soldier_far_from_the_player_sprints_at_7_near_at_3_and_never_in_sniper_levels) {
  Carriers f;
  soldier_test::Soldier& far = f.carrier({0, 0, 35});
  soldier_test::Soldier& near = f.carrier({0, 0, 20});
  f.h.seconds(1.0);
  EXPECT_FLOAT_EQ(far.brain->sprintSpeed, 7.0f);
  EXPECT_FLOAT_EQ(near.brain->sprintSpeed, 3.0f);
  LevelSelectionHandlerV2::modeSelected = 3;
  // A value that is neither 7 nor 3, so any further write by the distance rule would show.
  far.brain->sprintSpeed = 1.0f;
  f.h.seconds(1.0);
  EXPECT_FLOAT_EQ(far.brain->sprintSpeed, 1.0f);
}

TEST(PickupChooser, one_model_shows_and_the_third_goes_without_the_gun_as_do_all_in_team_deathmatch) {
  for (int mode : {1, 2}) {
    soldier_test::Field f;
    // Set after the Field is built, because its constructor puts the mode back to 1.
    LevelSelectionHandlerV2::modeSelected = mode;
    struct Drop {
      PickupChooser* chooser;
      eng::GameObject* gun;
    };
    std::vector<Drop> drops;
    {
      eng::World::BuildScope scope(f.world);
      for (int i = 0; i < 24; ++i) {
        eng::GameObject& root = f.world.create("Pickup");
        PickupChooser& c = root.addComponent<PickupChooser>();
        for (int m = 0; m < 3; ++m) {
          eng::GameObject& model = f.world.create("Model", &root.transform());
          model.setActive(false);
          c.pickups.emplace_back(&model);
        }
        eng::GameObject& gun = f.world.create("Gun", &root.transform());
        c.aIGun = &gun;
        drops.push_back({&c, &gun});
      }
    }
    f.h.frames(1);
    std::vector<int> seen(3, 0);
    for (const Drop& d : drops) {
      int shown = -1, count = 0;
      for (int m = 0; m < 3; ++m)
        if (d.chooser->pickups[static_cast<size_t>(m)]->activeSelf()) shown = m, ++count;
      // Stops the test here if no model is shown, since `shown` would still be -1 and is used as
      // an index next.
      ASSERT_EQ(count, 1);
      ++seen[static_cast<size_t>(shown)];
      EXPECT_EQ(d.gun->activeSelf(), mode != 2 && shown != 2) << "mode " << mode << ", model " << shown;
    }
    for (int m = 0; m < 3; ++m) EXPECT_GT(seen[static_cast<size_t>(m)], 0) << "model " << m << " is drawn";
  }
}

}  // namespace
