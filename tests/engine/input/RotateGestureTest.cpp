/*
 * Checks that the turns reported over a two-finger rotation add up to the whole angle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/RotateGesture.h"
#include "tests/engine/input/GestureFixture.h"

namespace eng::test {
namespace {

TEST(RotateGesture, turning_two_fingers_a_quarter_turn_reports_ninety_degrees) {
  Gestures g;
  std::vector<Update> log;
  auto rotate = g.add<RotateGesture>(log);
  float total = 0;
  // Replaces the callback set by add, because the angle is read from the concrete gesture type.
  rotate->stateUpdated = [&](GestureRecognizer& r) {
    log.push_back({r.state(), r.focus(), r.delta(), false});
    total += rotate->rotationDegrees();
  };
  g.in.touchDown(1, {0, 0});
  g.in.touchDown(2, {100, 0});
  g.h.frames(1);
  // Six steps of 15 degrees; the sum reaches 90 only if the first report includes its step.
  for (int deg = 15; deg <= 90; deg += 15) {
    const float a = glm::radians(static_cast<float>(deg));
    g.in.touchMove(2, {100 * std::cos(a), 100 * std::sin(a)});
    g.h.frames(1);
  }
  EXPECT_NEAR(total, 90.0f, 1e-3);
  EXPECT_EQ(rotate->state(), S::Executing);
}

}  // namespace
}  // namespace eng::test
