/*
 * Times two overlapping badge activations against each other, with a single badge in the list so
 * that the random choice has only one outcome.
 */
#include "game/level/tdm/BadgesActivater.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/SimHarness.h"

namespace {

TEST(BadgesActivater, a_new_badge_stops_the_one_showing_and_shows_its_full_2_s) {
  eng::test::SimHarness h;
  eng::GameObject& root = h.world().create("Badges");
  BadgesActivater& badges = root.addComponent<BadgesActivater>();
  eng::GameObject& only = h.world().create("Double Kill", &root.transform());
  only.setActive(false);
  badges.badges.emplace_back(&only);
  h.frames(1);
  badges.activateRandomBadgeMethod();
  EXPECT_TRUE(only.activeSelf());
  h.seconds(1.5);
  // The second showing starts at 1.5 s and runs to 3.5 s, so the badge must still be up at 2.5 s
  // and gone at 3.6 s.
  badges.activateRandomBadgeMethod();
  // The first badge's 2 s end here; it no longer hides the second.
  h.seconds(1.0);
  EXPECT_TRUE(only.activeSelf());
  h.seconds(1.1);
  EXPECT_FALSE(only.activeSelf());
}

}  // namespace
