/*
 * Checks how the dispatcher settles rivalry between recognisers fed by the same fingers, and that
 * it lets go of those removed or destroyed.
 */
#include <gtest/gtest.h>

#include "engine/input/PanGesture.h"
#include "engine/input/ScaleGesture.h"
#include "tests/engine/input/GestureFixture.h"

namespace eng::test {
namespace {

TEST(GestureDispatcher, a_gesture_that_begins_fails_a_running_rival_unless_allowed_together) {
  for (bool together : {false, true}) {
    Gestures g;
    std::vector<Update> panLog, scaleLog;
    auto pan = g.add<PanGesture>(panLog);
    auto scale = g.add<ScaleGesture>(scaleLog);
    if (together) pan->allowSimultaneous(*scale);
    g.in.touchDown(1, {100, 100});
    g.in.touchDown(2, {200, 100});
    g.h.frames(1);
    g.in.touchMove(1, {100, 150});  // the pair moves up: a pan
    g.in.touchMove(2, {200, 150});
    g.h.frames(1);
    // The gap grows from 100 to 200 while the midpoint stays at (150, 150). The scale begins, and
    // a pan that is allowed to go on has no movement to report, so it stays at Began.
    g.in.touchMove(1, {50, 150});  // and spreads: a scale
    g.in.touchMove(2, {250, 150});
    g.h.frames(1);
    EXPECT_EQ(scale->state(), S::Began) << together;
    EXPECT_EQ(pan->state(), together ? S::Began : S::Failed) << together;
    g.in.touchMove(1, {40, 160});
    g.in.touchMove(2, {260, 160});
    g.h.frames(1);
    EXPECT_EQ(pan->state(), together ? S::Executing : S::Possible) << "a failed pan waits for the lift";
  }
}

TEST(GestureDispatcher, removed_or_destroyed_recognisers_are_no_longer_fed) {
  Gestures g;
  std::vector<Update> kept, removed, dropped;
  auto a = g.add<PanGesture>(kept);
  auto b = g.add<PanGesture>(removed);
  auto c = g.add<PanGesture>(dropped);
  // Links the surviving pan to both others first, so losing them must not keep it from beginning.
  a->allowSimultaneous(*b);
  a->allowSimultaneous(*c);
  g.dispatcher.remove(*b);
  // Drops the test's shared pointer; the count of 1 shows that the dispatcher does not keep a
  // recogniser alive.
  c.reset();
  EXPECT_EQ(g.dispatcher.count(), 1u);
  g.in.touchDown(1, {0, 0});
  g.h.frames(1);
  g.in.touchMove(1, {40, 0});
  g.h.frames(1);
  EXPECT_EQ(states(kept), std::vector<S>{S::Began});
  EXPECT_TRUE(removed.empty());
  EXPECT_TRUE(dropped.empty());
}

}  // namespace
}  // namespace eng::test
