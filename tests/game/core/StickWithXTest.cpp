// Following a target along x: the fraction of the gap closed each frame is
// frame time × lerpSpeed, clamped to 1.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/core/StickWithX.h"
#include "tests/support/SimHarness.h"

namespace {

TEST(StickWithX, closes_frame_time_times_speed_of_the_x_gap_clamped_to_one) {
  struct Case {
    float frameStep;
    float expectedX;
  };
  // Gap 6: a tenth-second frame at speed 20 closes all of it; a 1/60 s frame a third.
  for (const Case c : {Case{0.1f, 6.0f}, Case{1.0f / 60.0f, 2.0f}}) {
    eng::test::SimHarness h(1, c.frameStep);
    eng::World& w = h.world();
    eng::GameObject& target = w.create("Player");
    target.transform().setPosition({6, 9, 9});
    eng::GameObject& follower = w.create("Shadow");
    follower.transform().setPosition({0, 1, 2});
    StickWithX& stick = follower.addComponent<StickWithX>();
    stick.target = &target.transform();
    h.frames(1);  // starts and follows once
    EXPECT_NEAR(follower.transform().position().x, c.expectedX, 1e-4f) << c.frameStep;
    EXPECT_FLOAT_EQ(follower.transform().position().y, 1.0f);
    EXPECT_FLOAT_EQ(follower.transform().position().z, 2.0f);
  }
}

}  // namespace
