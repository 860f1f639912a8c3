// The upright keeper: only the turn about the vertical axis survives a
// physics step.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/core/ResetXtoWorldZero.h"
#include "tests/support/SimHarness.h"

namespace {

TEST(ResetXtoWorldZero, keeps_only_the_turn_about_the_vertical_axis) {
  eng::test::SimHarness h;
  eng::GameObject& heli = h.world().create("Heli");
  heli.addComponent<ResetXtoWorldZero>();
  heli.transform().setEulerAngles({20, 70, -15});
  h.frames(3);
  const eng::Vec3 e = heli.transform().eulerAngles();
  EXPECT_NEAR(e.x, 0.0f, 1e-3f);
  EXPECT_NEAR(e.y, 70.0f, 1e-3f);
  EXPECT_NEAR(e.z, 0.0f, 1e-3f);
}

}  // namespace
