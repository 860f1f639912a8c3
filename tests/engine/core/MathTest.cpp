/*
 * Known values and bounds are checked for the rotation and scalar helpers, then for the seeded
 * random source. Random keeps its state in static form, so a test that needs repeatable draws must
 * seed it first.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace eng {
namespace {

TEST(Math, euler_angles_round_trip_and_axes_follow_the_convention) {
  const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {80, 270, 5}, {350, 45, 180}, {30, 0, 0}};
  for (const Vec3& c : cases) {
    const Quat q = math::euler(c);
    const Quat back = math::euler(math::eulerAngles(q));
    // The rotations are compared, not the angles, because different triples can name the same
    // rotation, such as a yaw of 270 and one of -90.
    EXPECT_LT(math::angle(q, back), 0.01f) << c.x << "," << c.y << "," << c.z;
  }
  const Vec3 yawed = math::euler(0, 90, 0) * kForward;
  EXPECT_NEAR(yawed.x, 1, 1e-5);  // positive yaw turns right
  const Vec3 pitched = math::euler(30, 0, 0) * kForward;
  EXPECT_LT(pitched.y, 0);  // positive pitch looks down
  const Quat look = math::lookRotation({1, 0, 1});
  EXPECT_NEAR(math::eulerAngles(look).y, 45, 1e-3);
}

TEST(Math, scalar_helpers) {
  EXPECT_EQ(math::roundToInt(2.5f), 2);  // halves go to the even neighbour
  EXPECT_EQ(math::roundToInt(3.5f), 4);
  EXPECT_EQ(math::roundToInt(-2.5f), -2);
  // The shortest signed turn: from 350 to 10 it crosses zero, giving 20 and not -340.
  EXPECT_FLOAT_EQ(math::deltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(math::deltaAngle(10, 350), -20);
  // The factor 2 is clamped to 1, so the result stops at the end value.
  EXPECT_FLOAT_EQ(math::lerp(0, 10, 2), 10);
  EXPECT_FLOAT_EQ(math::inverseLerp(2, 4, 3), 0.5f);
  EXPECT_FLOAT_EQ(math::moveTowards(0, 10, 3), 3);
  // The value climbs to 2 and then turns back, so 3 lands on 1.
  EXPECT_FLOAT_EQ(math::pingPong(3, 2), 1);
  const float n = math::perlinNoise(1.3f, 7.7f);
  EXPECT_GE(n, 0);
  EXPECT_LE(n, 1);
  EXPECT_EQ(n, math::perlinNoise(1.3f, 7.7f));
  EXPECT_NE(n, math::perlinNoise(4.1f, 2.2f));
}

TEST(Math, smooth_damp_reaches_its_target_without_overshoot) {
  float v = 0, x = 0;
  for (int i = 0; i < 300; ++i) {
    // The velocity v is carried from call to call and must not be reset in between.
    x = math::smoothDamp(x, 10, v, 0.3f, 1.0f / 60.0f);
    ASSERT_LE(x, 10.0f);
  }
  EXPECT_NEAR(x, 10, 1e-3);
}

TEST(Random, same_seed_same_draws_and_ranges_hold) {
  Random::seed(42);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(Random::range(0, 1000));
  Random::seed(42);
  // Seeding again with the same number must restart the sequence from its first draw.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::range(0, 1000), first[static_cast<size_t>(i)]);

  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    const int r = Random::range(3, 6);  // upper bound is exclusive
    ASSERT_GE(r, 3);
    ASSERT_LT(r, 6);
    sawLow |= r == 3;
    sawHigh |= r == 5;
    const float f = Random::range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    ASSERT_LE(glm::length(Random::insideUnitSphere()), 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty range gives its lower bound.
  EXPECT_EQ(Random::range(5, 5), 5);
}

}  // namespace
}  // namespace eng
