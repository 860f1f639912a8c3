/*
 * Checks how the weapon rig's look object, sights and camera move from frame to frame. Each test
 * builds its own WeaponRigFixture, disturbs it through the body's position, the walker's jumping
 * flag or the camera's local rotation, then steps time and reads the result. The landing and kick
 * tests first run a frame and call settle(), so that the start-up motion is not mistaken for their
 * own.
 */
#include "game/player/body/CameraControl.h"

#include <gtest/gtest.h>

#include "tests/game/player/weapons/WeaponRigFixture.h"

using qm::test::WeaponRigFixture;

TEST(CameraControl, the_look_object_rides_at_the_players_eye_height_and_follows_it_smoothly) {
  WeaponRigFixture rig;
  rig.body->transform().setPosition({1, 0, 2});
  rig.h.frames(2);
  const eng::Vec3 eye = rig.look->transform().position();
  EXPECT_NEAR(eye.x, 1.0f, 1e-4f);
  EXPECT_NEAR(eye.y, rig.walker->standingCamHeight, 1e-3f);
  EXPECT_NEAR(eye.z, 2.0f, 1e-4f);

  rig.body->transform().setPosition({3, 0, 2});
  rig.h.frames(1);
  const float x = rig.look->transform().position().x;
  EXPECT_GT(x, 1.0f);
  EXPECT_LT(x, 3.0f) << "the camera follows, not jumps";
  rig.h.seconds(1.0);
  EXPECT_NEAR(rig.look->transform().position().x, 3.0f, 1e-3f);
}

TEST(CameraControl, landing_dips_the_weapon_and_brings_it_back) {
  WeaponRigFixture rig;
  rig.h.frames(1);
  rig.settle();
  rig.walker->jumping = true;
  rig.h.frames(5);
  // Being in the air moves nothing. The dip starts with the change of jumping from true to false.
  EXPECT_FLOAT_EQ(rig.sights->jumpAmt, 0.0f);
  rig.walker->jumping = false;
  rig.h.seconds(0.2);
  EXPECT_LT(rig.sights->jumpAmt, 0.0f);
  EXPECT_TRUE(rig.control->landState);
  rig.h.seconds(0.5);
  EXPECT_FLOAT_EQ(rig.sights->jumpAmt, 0.0f);
  EXPECT_FALSE(rig.control->landState);
}

TEST(CameraControl, a_run_of_kicks_jolts_the_camera_and_it_settles_back_onto_the_look) {
  WeaponRigFixture rig;
  rig.h.frames(1);
  rig.settle();
  eng::Transform& cam = rig.control->transform();
  const auto offLook = [&] { return eng::math::angle(cam.forward(), rig.look->transform().forward()); };
  ASSERT_LT(offLook(), 0.5f);
  // Thirty shots' kicks, one a frame, as a held trigger gives them.
  for (int shot = 0; shot < 30; ++shot) {
    // Each kick turns a tenth of the way to 20 degrees up, about 2 degrees. Thirty of them would
    // add up to some 60 degrees if nothing settled in between, hence the limit of 20 below.
    cam.setLocalRotation(eng::math::slerp(cam.localRotation(), eng::math::euler(-20.0f, 0.0f, 0.0f) * cam.localRotation(), 0.1f));
    rig.h.frames(1);
  }
  const float kicked = offLook();
  EXPECT_GT(kicked, 3.0f) << "the kicks show";
  EXPECT_LT(kicked, 20.0f) << "but do not pile up: each settles while the next comes";
  rig.h.seconds(1.0);
  EXPECT_LT(offLook(), 0.5f) << "the camera points where the look does again";
}

TEST(CameraControl, a_kick_of_the_camera_settles_back_so_the_view_does_not_climb_with_every_shot) {
  WeaponRigFixture rig;
  rig.h.frames(1);
  rig.settle();
  eng::Transform& cam = rig.control->transform();
  const eng::Quat rest = cam.localRotation();
  cam.setLocalRotation(rest * eng::math::euler(-4.0f, 1.5f, 0.0f));  // a shot's kick up and aside
  rig.h.frames(1);
  // The kick is about 4.3 degrees in all, so more than 3 must be left after one frame of settling.
  EXPECT_GT(eng::math::angle(cam.localRotation(), rest), 3.0f) << "the kick shows at once";
  rig.h.seconds(1.0);
  EXPECT_LT(eng::math::angle(cam.localRotation(), rest), 0.1f);
}
