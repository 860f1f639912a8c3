/*
 * Sends bursts of items toward a target and counts the two callbacks, one for each landing and one
 * for the whole burst. Items leave at intervals and fly for a set time, so the tests step past the
 * last landing before they check totals. Callbacks write to locals of the test, which must outlive
 * the flight.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CollectEffect.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

TEST(CollectEffect, every_item_lands_on_the_target_once_then_the_burst_completes_once) {
  for (CollectStyle style : {CollectStyle::Direct, CollectStyle::ExplodeFirst}) {
    SimHarness h;
    GameObject& counter = h.world().create("CoinCounter");
    counter.transform().setPosition({1800, 1000, 0});
    CollectEffect& fx = h.world().create("Coins").addComponent<CollectEffect>();
    fx.defaultTarget.reset(&counter.transform());
    int landed = 0, done = 0;
    // Gathered over all landings, so one item off target or misnamed fails the test.
    bool allOnTarget = true;
    fx.burst(15, "coin", {300, 200}, style,
             [&](const CollectItem& item) {
               ++landed;
               allOnTarget = allOnTarget && item.position == Vec2(1800, 1000) && item.name == "coin";
             },
             [&] { ++done; });
    EXPECT_EQ(fx.itemsInFlight(), 15);
    h.seconds(0.5);
    EXPECT_EQ(done, 0);
    h.seconds(2.0);
    EXPECT_EQ(landed, 15);
    EXPECT_TRUE(allOnTarget);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(fx.itemsInFlight(), 0);
  }
}

TEST(CollectEffect, items_leave_one_after_another) {
  SimHarness h;
  CollectEffect& fx = h.world().create("Coins").addComponent<CollectEffect>();
  fx.interval = 0.25f;
  fx.flightTime = 0.5f;
  std::vector<int> arrivals;
  int frame = 0;
  fx.burstTo(3, "gem", {0, 0}, {100, 0}, CollectStyle::Direct, [&](const CollectItem&) { arrivals.push_back(frame); });
  // The loop advances the same variable that the callback reads, so each arrival records its own
  // frame number. The third item leaves at 0.5 seconds and lands near 1.0, well inside these 1.5
  // seconds.
  for (; frame < 90; ++frame) h.frames(1);
  ASSERT_EQ(arrivals.size(), 3u);
  // 0.25 seconds at 60 frames a second is 15 frames, with one frame of slack for rounding.
  EXPECT_NEAR(arrivals[1] - arrivals[0], 15, 1);
  EXPECT_NEAR(arrivals[2] - arrivals[1], 15, 1);
}

TEST(CollectEffect, an_empty_burst_is_done_at_once_and_hiding_drops_the_flight) {
  SimHarness h;
  CollectEffect& fx = h.world().create("Coins").addComponent<CollectEffect>();
  int done = 0;
  fx.burst(0, "coin", {0, 0}, CollectStyle::Direct, {}, [&] { ++done; });
  EXPECT_EQ(done, 1);
  fx.burst(5, "coin", {0, 0}, CollectStyle::Direct, {}, [&] { ++done; });
  fx.gameObject().setActive(false);
  // The dropped burst never reports completion, so done is still 1 after the object is shown
  // again.
  EXPECT_EQ(fx.itemsInFlight(), 0);
  fx.gameObject().setActive(true);
  h.seconds(3.0);
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace eng::test
