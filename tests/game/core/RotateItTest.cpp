// RotateIt spins about its own forward axis, however it is turned.

#include "game/core/RotateIt.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/SimHarness.h"

namespace {

TEST(RotateIt, spins_about_its_own_forward_axis_at_speed_degrees_a_second) {
  eng::test::SimHarness h;
  eng::GameObject& o = h.world().create("Fan");
  o.transform().setRotation(eng::math::euler(-90.0f, 30.0f, 0.0f));  // tilted to face up
  o.addComponent<RotateIt>().speed = 45.0f;
  const eng::Vec3 forward = o.transform().forward();
  const eng::Vec3 up = o.transform().up();
  h.seconds(1.0);
  EXPECT_NEAR(eng::math::distance(o.transform().forward(), forward), 0.0f, 1e-3f) << "the axis stays put";
  EXPECT_NEAR(eng::math::angle(o.transform().up(), up), 45.0f, 1.5f);
}

}  // namespace
