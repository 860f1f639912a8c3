/*
 * Moves a camera rig after a bullet and, when the bullet is destroyed, lets it back away from a
 * second spot, measuring the rig's position after set numbers of frames.
 */
#include "game/level/sniper/CameraFollow.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/support/SimHarness.h"

TEST(CameraFollow, it_closes_a_tenth_of_the_gap_each_frame_and_drifts_back_once_the_bullet_is_gone) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  eng::GameObject& bullet = w.create("Bullet");
  eng::GameObject& spot = w.create("Where It Went");
  spot.transform().setPosition({0, 0, 50});
  eng::GameObject& rig = w.create("Follow Camera");
  rig.transform().setPosition({0, 1, -2});
  CameraFollow& follow = rig.addComponent<CameraFollow>();
  follow.target = &bullet.transform();
  follow.secondTarget = &spot.transform();
  // The first frame fixes the offset as rig minus bullet: (0, 1, -2) minus the origin.
  h.frames(1);
  EXPECT_FLOAT_EQ(follow.offset.y, 1.0f);
  EXPECT_FLOAT_EQ(follow.offset.z, -2.0f);

  bullet.transform().setPosition({0, 0, 10});
  h.frames(1);
  // From z -2 toward 10 - 2 = 8 by a tenth: -1.
  EXPECT_NEAR(rig.transform().position().z, -1.0f, 1e-4f);

  w.destroy(&bullet);
  // Keeps the frame of the switch out of the sample, so the two seconds hold just the drift, 2 x
  // 0.5 = 1.
  h.frames(1);
  const eng::Vec3 before = rig.transform().position();
  h.seconds(2.0);
  const eng::Vec3 after = rig.transform().position();
  // Looking at where the bullet went (ahead, +z), it backs away at 0.5 a second.
  EXPECT_NEAR(before.z - after.z, 1.0f, 0.05f);
}
