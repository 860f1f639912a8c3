// The camera jolt and the simple random shake.

#include "game/player/body/CameraJerk.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/player/body/CameraShake1.h"
#include "game/player/body/CameraShakeCaller.h"
#include "tests/support/SimHarness.h"

namespace {

// The members are built in the order they are declared, so the harness must come first: the camera
// is made in its world, and the component is added to the camera.
struct Jolt {
  eng::test::SimHarness h;
  eng::GameObject& camera = h.world().create("Main Camera");
  CameraJerk& jerk = camera.addComponent<CameraJerk>();
  const eng::Vec3 rest{0.0f, 1.6f, 0.0f};

  Jolt() {
    // Set before the first frame runs, in time for the component to take it as its
    // originalPosition.
    camera.transform().setLocalPosition(rest);
    h.seconds(0.5);  // the start-up jolt is over
  }
};

TEST(CameraJerk, the_start_up_jolt_settles_at_the_rest_position) {
  Jolt j;
  EXPECT_TRUE(eng::Log::contains("camera jerk method invoked"));
  EXPECT_EQ(j.camera.transform().localPosition(), j.rest);
  EXPECT_EQ(j.jerk.originalPosition, j.rest);
}

TEST(CameraJerk, a_jolt_of_duration_zero_only_restores_the_rest_position) {
  Jolt j;
  // Moved away by hand, so that the return to rest can be seen.
  j.camera.transform().setLocalPosition({1, 2, 3});
  // The start-up jolt wrote to the log too, and its lines would spoil the check that the loop is
  // not entered.
  eng::Log::clear();
  CameraJerk::jerk(0.5f, 0.0f);
  EXPECT_EQ(j.camera.transform().localPosition(), j.rest);
  EXPECT_FALSE(eng::Log::contains("camera jerk coroutine while loop invoked"));
}

TEST(CameraJerk, a_jolt_stays_within_its_fading_magnitude_and_ends_at_rest) {
  Jolt j;
  CameraJerk::jerk(0.2f, 0.5f, 13.0f);
  bool moved = false;
  // The jolt lasts 0.5 s, which is 30 frames, so frames 1 to 29 all fall inside it.
  for (int frame = 1; frame < 30; ++frame) {
    j.h.frames(1);
    const eng::Vec3 offset = j.camera.transform().localPosition() - j.rest;
    const float e = frame / 60.0f;
    // The limit shrinks with the square of the elapsed share. At frame 15 that share is a half, so
    // the limit is 0.2 x (1 - 0.25) = 0.15.
    const float limit = 0.2f * (1.0f - (e / 0.5f) * (e / 0.5f)) + 1e-4f;
    EXPECT_LE(std::abs(offset.x), limit) << frame;
    EXPECT_LE(std::abs(offset.y), limit) << frame;
    EXPECT_EQ(offset.z, 0.0f);
    moved = moved || offset != eng::Vec3(0);
  }
  EXPECT_TRUE(moved);
  // Frame 31 in all, just past the end of the jolt.
  j.h.frames(2);
  EXPECT_EQ(j.camera.transform().localPosition(), j.rest);
}

TEST(CameraJerk, the_weapon_pivot_instance_is_the_pivots_and_jolts_it_for_0_7_s) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  eng::GameObject* camera = nullptr;
  CameraJerk* pivotJerk = nullptr;
  CameraJerk* cameraJerk = nullptr;
  {
    // The scope holds back the waking of both components until the block ends, which leaves time
    // to set isWeaponPivot. That flag decides which static pointer the component registers in.
    eng::World::BuildScope scope(w);
    camera = &w.create("Main Camera");
    eng::GameObject& pivot = w.create("Weapon Pivot", &camera->transform());
    pivotJerk = &pivot.addComponent<CameraJerk>();
    pivotJerk->isWeaponPivot = true;  // scene data, set before it wakes
    cameraJerk = &camera->addComponent<CameraJerk>();
  }
  h.seconds(0.5);  // the start-up jolts are over
  ASSERT_EQ(CameraJerk::instanceForWeaponPivot.get(), pivotJerk);
  EXPECT_EQ(CameraJerk::instance.get(), cameraJerk) << "the camera woke up last";

  eng::Log::clear();
  // With a magnitude alone, the call goes to the non-static method. It jolts its own object and
  // supplies the 0.7 s itself.
  CameraJerk::instanceForWeaponPivot->jerk(0.2f);
  EXPECT_FLOAT_EQ(pivotJerk->shakeDuration, 0.7f);
  EXPECT_FLOAT_EQ(pivotJerk->shakeMagnitude, 0.2f);
  EXPECT_TRUE(eng::Log::contains("camera jerk non static method of weapon pivot invoked"));
  const eng::Vec3 cameraRest = camera->transform().localPosition();
  eng::Transform& pivot = pivotJerk->transform();
  bool moved = false;
  // 36 frames are 0.6 s, inside the 0.7 s jolt. The 0.15 s further down take it past the end.
  for (int frame = 0; frame < 36; ++frame) {
    // One frame at a time, because a jolt that is over leaves no trace in the position.
    h.frames(1);
    moved = moved || pivot.localPosition() != pivotJerk->originalPosition;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(camera->transform().localPosition(), cameraRest) << "only the pivot jolts";
  h.seconds(0.15);
  EXPECT_EQ(pivot.localPosition(), pivotJerk->originalPosition);
}

TEST(CameraShake1, with_the_default_statics_nothing_moves_and_the_amount_runs_out_in_0_7_s) {
  eng::test::SimHarness h;
  eng::GameObject& cam = h.world().create("Camera");
  cam.transform().setLocalPosition({0, 1, 0});
  cam.addComponent<CameraShake1>();
  // Checked at 0.5 s, when the amount is still above zero, and again at 0.75 s, when it must be
  // exactly zero.
  h.seconds(0.5);
  EXPECT_EQ(cam.transform().localPosition(), eng::Vec3(0, 1, 0));
  EXPECT_GT(CameraShake1::shakeAmount, 0.0f);
  h.seconds(0.25);
  EXPECT_EQ(CameraShake1::shakeAmount, 0.0f);
  EXPECT_EQ(CameraShake1::shakeDuration, 0.0f);
  // The amount has run out by now, yet the component still writes the rest position, so a move
  // made from outside lasts no longer than a frame.
  cam.transform().setLocalPosition({5, 5, 5});
  h.frames(1);
  EXPECT_EQ(cam.transform().localPosition(), eng::Vec3(0, 1, 0));  // held at rest
}

TEST(CameraShake1, a_projectile_shake_moves_within_its_amount_then_returns_to_rest) {
  eng::test::SimHarness h;
  eng::GameObject& cam = h.world().create("Camera");
  cam.addComponent<CameraShake1>();
  // One frame with the camera at the origin comes before the projectile, so the later shake is
  // measured from there.
  h.frames(1);
  h.world().create("Projectile").addComponent<CameraShakeCaller>();
  h.frames(2);
  EXPECT_NE(cam.transform().localPosition(), eng::Vec3(0));
  // The limit is on the length of the whole offset, not on each axis.
  EXPECT_LE(eng::math::magnitude(cam.transform().localPosition()), 0.1f);
  h.seconds(0.2);
  EXPECT_EQ(cam.transform().localPosition(), eng::Vec3(0));
}

}  // namespace
