/*
 * Drives a prop in fixed 0.1 s frames, so a step is speed times 0.1, and checks both ends of a
 * looping run: a jump home along z, or a stop in height.
 */
#include "game/level/triggers/Movement.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/support/SimHarness.h"

namespace {

TEST(Movement, a_looping_prop_past_400_m_jumps_home_and_moves_on_in_the_same_frame) {
  eng::test::SimHarness h(1, 0.1f);
  eng::GameObject& home = h.world().create("Home");
  eng::GameObject& boat = h.world().create("Boat");
  Movement& m = boat.addComponent<Movement>();
  m.speed = 10.0f;
  m.loop = true;
  m.initialPoint = &home.transform();
  h.frames(1);
  EXPECT_NEAR(boat.transform().position().z, 1.0f, 1e-4f);  // 10 m/s for one 0.1 s frame
  boat.transform().setPosition({0, 0, 401});
  h.frames(1);
  // Home is at 0, so the jump alone would give 0; the same frame's step of 10 * 0.1 makes it 1.
  EXPECT_NEAR(boat.transform().position().z, 1.0f, 1e-4f);
}

TEST(Movement, a_rising_prop_stops_20_m_from_home) {
  eng::test::SimHarness h(1, 0.1f);
  eng::GameObject& home = h.world().create("Home");
  eng::GameObject& lift = h.world().create("Lift");
  Movement& m = lift.addComponent<Movement>();
  m.speed = 50.0f;
  m.loop = true;
  m.isSecondLevel = true;
  m.initialPoint = &home.transform();
  h.frames(10);
  const float y = lift.transform().position().y;
  EXPECT_GT(y, 20.0f);
  // A frame moves 50 * 0.1 = 5 m, so the last step from 20 at most ends at 25.
  EXPECT_LE(y, 25.0f + 1e-3f);
  h.frames(5);
  EXPECT_FLOAT_EQ(lift.transform().position().y, y);
}

}  // namespace
