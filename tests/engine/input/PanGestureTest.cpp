/*
 * Checks when a pan begins, what movement it reports and which fingers it counts. A pan follows
 * the focus, the midpoint of its touches, so the expected deltas are differences between
 * midpoints.
 */
#include <gtest/gtest.h>

#include "engine/input/PanGesture.h"
#include "tests/engine/input/GestureFixture.h"

namespace eng::test {
namespace {

TEST(PanGesture, a_pan_that_needs_two_touches_ignores_one_finger) {
  Gestures g;
  std::vector<Update> log;
  auto pan = g.add<PanGesture>(log);
  pan->minimumTouches = 2;

  g.in.touchDown(1, {100, 100});
  g.h.frames(1);
  // Carries the lone finger 200 units, so too short a movement cannot be why the pan stays quiet.
  for (int x = 120; x <= 300; x += 20) {
    g.in.touchMove(1, {static_cast<float>(x), 100});
    g.h.frames(1);
  }
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(pan->state(), S::Possible);

  g.in.touchDown(2, {300, 200});  // focus (300, 150)
  g.h.frames(1);
  g.in.touchMove(1, {320, 100});
  g.in.touchMove(2, {320, 200});
  g.h.frames(1);
  g.in.touchMove(1, {350, 110});
  g.in.touchMove(2, {350, 210});
  g.h.frames(1);
  // One finger remains, fewer than the two required, so the pan ends.
  g.in.touchUp(2);
  g.h.frames(1);

  ASSERT_EQ(states(log), (std::vector<S>{S::Began, S::Executing, S::Ended}));
  EXPECT_EQ(log[0].focus, Vec2(320, 150));
  EXPECT_EQ(log[0].delta, Vec2(20, 0));
  // The midpoint goes from (320, 150) to (350, 160).
  EXPECT_EQ(log[1].delta, Vec2(30, 10));
  g.h.frames(1);
  EXPECT_EQ(pan->state(), S::Possible);
}

TEST(PanGesture, a_finger_joining_a_running_pan_moves_nothing) {
  Gestures g;
  std::vector<Update> log;
  auto pan = g.add<PanGesture>(log);
  g.in.touchDown(1, {0, 0});
  g.h.frames(1);
  g.in.touchMove(1, {50, 0});
  g.h.frames(1);
  g.in.touchDown(2, {50, 100});  // focus jumps to (50, 50)
  g.h.frames(1);
  g.in.touchMove(1, {60, 0});
  g.in.touchMove(2, {60, 100});
  g.h.frames(1);
  ASSERT_EQ(states(log), (std::vector<S>{S::Began, S::Executing, S::Executing}));
  EXPECT_TRUE(log[1].added);
  // The focus jumped by (0, 50) only because a finger was added, so the jump is not passed on as
  // movement.
  EXPECT_EQ(log[1].delta, Vec2(0, 0));
  EXPECT_EQ(log[2].delta, Vec2(10, 0));
  EXPECT_FALSE(log[2].added);
}

TEST(PanGesture, fingers_landing_outside_its_area_do_not_count) {
  Gestures g;
  std::vector<Update> log;
  auto pan = g.add<PanGesture>(log);
  pan->area = TouchArea{{0, 0}, {100, 100}};
  g.in.touchDown(1, {200, 200});
  g.h.frames(1);
  g.in.touchMove(1, {50, 50});  // sliding in later does not count either
  g.h.frames(1);
  // Moves 50 each way within the area, which would start a pan if the finger counted.
  g.in.touchMove(1, {0, 0});
  g.h.frames(1);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace eng::test
