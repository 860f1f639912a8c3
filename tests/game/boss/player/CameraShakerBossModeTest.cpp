// The boss-mode camera shakers.

#include "game/boss/player/CameraShakerBossMode.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/SimHarness.h"

namespace {

// Runs shakers in a simulated world and checks how a shake runs from request to rest and that a
// lookup by type keeps two shaker components apart. The camera is placed before the component is
// added, and a frame runs before the first request, so the shaker has a rest to return to.
TEST(CameraShakerBossMode, a_shake_jitters_about_the_rest_for_its_duration_and_a_second_request_does_not_lengthen_it) {
  eng::test::SimHarness h;
  eng::GameObject& camera = h.world().create("Boss Camera");
  camera.transform().setLocalPosition({1, 2, 3});
  CameraShakerBossMode& shaker = camera.addComponent<CameraShakerBossMode>();
  shaker.shakeAmount = 0.5f;
  h.frames(1);
  shaker.shakecamera();
  h.frames(1);
  EXPECT_NE(camera.transform().localPosition(), eng::Vec3(1, 2, 3));
  EXPECT_LE(eng::math::distance(camera.transform().localPosition(), {1, 2, 3}), 0.5f);
  h.seconds(0.5);
  shaker.shakecamera();  // a request during the shake
  // The waits add up to 1.05 s plus a frame, just past the 1 s shake. Had the second request
  // restarted the count, about 0.45 s would remain.
  h.seconds(0.55);
  EXPECT_FALSE(shaker.shaketrue);
  EXPECT_EQ(camera.transform().localPosition(), eng::Vec3(1, 2, 3));
  EXPECT_EQ(shaker.shakeDuration, 1.0f) << "ready for the next shake";
}

TEST(CameraShakerBossMode, the_barrel_shaker_is_a_separate_component) {
  eng::test::SimHarness h;
  h.world().create("Barrel Shaker").addComponent<DistroyShaker>();
  h.frames(1);
  EXPECT_EQ(h.world().findObjectOfType<CameraShakerBossMode>(), nullptr)
      << "the gun's shot must not find the barrel's shaker";
}

}  // namespace
