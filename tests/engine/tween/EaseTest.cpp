/*
 * Checks the easing curves at their two ends and at points worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace eng {
namespace {

TEST(Ease, every_curve_starts_at_zero_and_ends_at_one) {
  // Walks the enum by number, so a curve is covered only if its value lies between Linear and
  // InOutBounce, and the values between them must have no gaps.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_NEAR(evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f) << e;
    EXPECT_NEAR(evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f) << e;
  }
}

TEST(Ease, known_points) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // OutQuad at 0.5 is 1 - 0.5^2 = 0.75. InOutQuart at 0.25 is 8 * 0.25^4 = 0.03125, and 0.75
  // mirrors it as 1 - 0.03125.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},        {Ease::OutQuad, 0.5f, 0.75f},    {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuart, 0.25f, 0.03125f}, {Ease::InOutQuart, 0.5f, 0.5f}, {Ease::InOutQuart, 0.75f, 0.96875f},
      {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutSine, 0.5f, 0.5f},   {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(evaluate(c.ease, c.t), c.expected, 1e-4f) << static_cast<int>(c.ease);
  EXPECT_GT(evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots before settling
}

}  // namespace
}  // namespace eng
