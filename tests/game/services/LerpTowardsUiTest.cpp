/*
 * Checks that a coin flies to its target at a fixed speed and destroys itself there, and that it
 * rests without a target.
 */
#include "game/services/LerpTowardsUi.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/support/SimHarness.h"

namespace {

TEST(LerpTowardsUi, flies_straight_to_its_target_at_its_speed_and_goes_once_there) {
  eng::test::SimHarness h;
  eng::GameObject& goal = h.world().create("Coin Counter");
  goal.transform().setPosition({100, 0, 0});
  eng::GameObject& coin = h.world().create("coin");
  LerpTowardsUi& fly = coin.addComponent<LerpTowardsUi>();
  fly.target = &goal.transform();
  // The handle turns false once the object is destroyed, so arrival can be tested without touching
  // the dead coin.
  eng::Handle<eng::GameObject> alive = &coin;
  h.seconds(0.1);  // 500 units a second: 50 of the 100 units
  ASSERT_TRUE(alive);
  // The tolerance is one 60 Hz frame of travel, 500 / 60 = 8.33 units, so a step more or less
  // still passes.
  EXPECT_NEAR(coin.transform().position().x, 50.0f, 500.0f / 60.0f + 0.01f);
  EXPECT_NEAR(coin.transform().position().y, 0.0f, 1e-4f);
  // In 0.3 s the coin could cover 150 units, well past the 100 it needs.
  h.seconds(0.2);
  EXPECT_FALSE(alive) << "destroyed on arrival";
}

TEST(LerpTowardsUi, without_a_target_it_stays_where_it_is) {
  eng::test::SimHarness h;
  eng::GameObject& coin = h.world().create("coin");
  coin.transform().setPosition({5, 5, 0});
  coin.addComponent<LerpTowardsUi>();
  h.frames(10);
  EXPECT_EQ(coin.transform().position().x, 5.0f);
}

}  // namespace
