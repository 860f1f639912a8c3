/*
 * Checks that the scale factors reported during a spread multiply up to the whole change in
 * distance.
 */
#include <gtest/gtest.h>

#include "engine/input/ScaleGesture.h"
#include "tests/engine/input/GestureFixture.h"

namespace eng::test {
namespace {

TEST(ScaleGesture, spreading_two_fingers_to_twice_the_distance_scales_by_two) {
  Gestures g;
  std::vector<Update> log;
  auto scale = g.add<ScaleGesture>(log);
  float product = 1.0f;
  scale->stateUpdated = [&](GestureRecognizer& r) {
    log.push_back({r.state(), r.focus(), r.delta(), false});
    product *= scale->scaleMultiplier();
  };
  g.in.touchDown(1, {100, 100});
  g.in.touchDown(2, {200, 100});
  g.h.frames(1);
  // The gap goes from 100 through 120, 140, 160 and 180 to 200. The factors 120/100, 140/120 and
  // so on multiply to 2, so the closing report must add a factor of 1.
  for (float half = 60; half <= 100; half += 10) {
    g.in.touchMove(1, {150 - half, 100});
    g.in.touchMove(2, {150 + half, 100});
    g.h.frames(1);
  }
  g.in.touchUp(1);
  g.h.frames(1);
  EXPECT_EQ(states(log), (std::vector<S>{S::Began, S::Executing, S::Executing, S::Executing, S::Executing, S::Ended}));
  EXPECT_NEAR(product, 2.0f, 1e-5);
}

}  // namespace
}  // namespace eng::test
