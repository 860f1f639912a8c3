// The scene's cover dispenser hands its points out in turn.

#include "game/boss/soldiers/CoverManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/SimHarness.h"

namespace {

// Checks the order in which cover points are given out, and that a missing point or spot yields
// null instead of a transform.
TEST(CoverManager, hands_its_points_out_in_turn_wrapping_after_the_last) {
  eng::test::SimHarness h;
  CoverManager& covers = h.world().create("Covers").addComponent<CoverManager>();
  std::vector<eng::Transform*> spots;
  for (int i = 0; i < 3; ++i) {
    eng::Transform& holder = h.world().create("Cover " + std::to_string(i)).transform();
    spots.push_back(&h.world().create("Spot", &holder).transform());
    // The list takes holders, while GetTargetCoverPoint must return their children, the spots kept
    // here for comparison.
    covers.coverPoints.emplace_back(&holder);
  }
  h.frames(1);
  // The index starts one before the first point: the first request advances it to 0, and the
  // fourth wraps from 2 back to 0.
  EXPECT_EQ(covers.coverIndex, -1);
  // Four soldiers taking a point each in turn.
  std::vector<eng::Transform*> handed;
  for (int soldier = 0; soldier < 4; ++soldier) handed.push_back(covers.GetTargetCoverPoint());
  EXPECT_EQ(handed, (std::vector<eng::Transform*>{spots[0], spots[1], spots[2], spots[0]}));
}

TEST(CoverManager, with_no_points_or_a_point_without_a_spot_it_hands_out_none) {
  eng::test::SimHarness h;
  CoverManager& covers = h.world().create("Covers").addComponent<CoverManager>();
  h.frames(1);
  EXPECT_EQ(covers.GetTargetCoverPoint(), nullptr);
  // A holder without a child counts as a point but offers nowhere to run, so the result is null
  // again, this time with a log line.
  covers.coverPoints.emplace_back(&h.world().create("Bare Cover").transform());
  EXPECT_EQ(covers.GetTargetCoverPoint(), nullptr);
  EXPECT_TRUE(h.logged("has no point to run to"));
}

}  // namespace
