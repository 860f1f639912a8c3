// The boss-mode touch look: the freeze, the pitch stop, the yaw wrap and the
// aim assist's pull only between swipes.

#include "game/boss/player/MyCamera.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/TouchControls.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "tests/support/SimHarness.h"

namespace {

// Feeds touch axes to the boss camera's look and checks the yaw, the pitch and the aim pull that
// result. Look builds the camera under a post and runs a first frame. Axis values set by swipe
// stay in force, so a swipe of zeros is what ends a motion. Most tests call settle first, because
// the view ignores input during the first second.
struct Look {
  eng::test::SimHarness h;
  eng::GameObject& post = h.world().create("Player Post");
  eng::GameObject& camera = h.world().create("Boss Camera", &post.transform());
  MyCamera& look = camera.addComponent<MyCamera>();
  eng::TouchControls& touch = eng::TouchControls::current();

  Look() { h.frames(1); }
  void swipe(float x, float y, int frames) {
    touch.setAxis("Mouse X", x);
    touch.setAxis("Mouse Y", y);
    h.frames(frames);
  }
  void settle() { h.seconds(1.1); }
};

TEST(MyCamera, the_view_stands_still_during_the_first_second_after_the_level_loads) {
  Look l;
  EXPECT_EQ(MyCamera::instance.get(), &l.look);
  EXPECT_EQ(l.look.sensitivityAmt, 4.0f);
  l.swipe(1.0f, 0.0f, 30);
  EXPECT_EQ(l.look.rotationX, 0.0f);
  l.look.useAim = true;
  l.look.InjectAutoAim(1.0f, 1.0f);
  EXPECT_EQ(l.look.rotationX, 0.0f) << "the pull waits as well";
  // At 60 frames a second the first 30 frames end near 0.5 s, inside the wait. These 60 carry on
  // to about 1.5 s, so the same swipe now turns the view.
  l.swipe(1.0f, 0.0f, 60);
  EXPECT_GT(l.look.rotationX, 0.0f);
}

TEST(MyCamera, the_view_freezes_while_paused_over_slowed_or_not_allowed) {
  for (int freeze = 0; freeze < 4; ++freeze) {
    Look l;
    l.settle();
    if (freeze == 0) BossModeOrganizer::bossModePaused = true;
    if (freeze == 1) BossModeOrganizer::bossModeStopped = true;
    if (freeze == 2) eng::Time::setTimeScale(0.1f);
    if (freeze == 3) l.look.canLookAround = false;
    l.swipe(1.0f, 1.0f, 10);
    EXPECT_EQ(l.look.rotationX, 0.0f) << freeze;
    EXPECT_EQ(l.look.rotationY, 0.0f) << freeze;
    // These values belong to no single Look, so they are put back to let the next round test only
    // its own freeze.
    BossModeOrganizer::bossModePaused = BossModeOrganizer::bossModeStopped = false;
    eng::Time::setTimeScale(1.0f);
  }
}

TEST(MyCamera, pitch_stops_at_85_degrees_and_yaw_wraps_modulo_360) {
  Look l;
  l.settle();
  l.swipe(0.0f, 5.0f, 10);  // 20 degrees a frame upward
  EXPECT_EQ(l.look.rotationY, 85.0f);
  // From 85 to -85 is 170 degrees, nine frames at 20 degrees. The other frames push against the
  // stop.
  l.swipe(0.0f, -5.0f, 20);
  EXPECT_EQ(l.look.rotationY, -85.0f);
  l.swipe(10.0f, 0.0f, 10);  // 40 degrees a frame: 400 wraps to 40
  EXPECT_NEAR(l.look.rotationX, 40.0f, 1e-3f);
  // Whole turns come off before the limits apply: 370 becomes 10, where a plain clamp would give
  // 360.
  EXPECT_EQ(MyCamera::ClampAngle(370.0f, -360.0f, 360.0f), 10.0f);
  EXPECT_EQ(MyCamera::ClampAngle(-370.0f, -360.0f, 360.0f), -10.0f);
  EXPECT_EQ(MyCamera::ClampAngle(100.0f, -85.0f, 85.0f), 85.0f);
}

TEST(MyCamera, the_view_eases_toward_the_swiped_direction) {
  Look l;
  l.settle();
  // 22.5 times the sensitivity of 4 is 90 degrees, which points the view along +x once the easing
  // has caught up.
  l.swipe(22.5f, 0.0f, 1);  // a quarter turn of yaw at once
  l.swipe(0.0f, 0.0f, 120);
  const eng::Vec3 forward = l.camera.transform().forward();
  EXPECT_NEAR(forward.x, 1.0f, 1e-2f);
  EXPECT_NEAR(forward.z, 0.0f, 1e-2f);
}

TEST(MyCamera, any_swipe_switches_the_pull_off_for_that_frame) {
  Look l;
  l.settle();
  l.swipe(0.0f, 0.0f, 1);
  EXPECT_TRUE(l.look.useAim);
  l.swipe(0.0f, 0.2f, 1);  // a vertical swipe alone
  EXPECT_FALSE(l.look.useAim);
  const float yaw = l.look.rotationX;
  l.look.InjectAutoAim(0.001f, 0.0f);
  EXPECT_EQ(l.look.rotationX, yaw);
  l.swipe(0.0f, 0.0f, 1);
  l.look.InjectAutoAim(0.001f, 0.0f);
  // The pull is scaled by 9000 and the frame time: 0.001 * 9000 / 60 = 0.15, and the sensitivity
  // of 4 makes that 0.6 degrees of yaw.
  EXPECT_NEAR(l.look.LastAimAssist.x, 0.001f * 9000.0f / 60.0f, 1e-4f);
  EXPECT_NEAR(l.look.rotationX, yaw + 4.0f * l.look.LastAimAssist.x, 1e-3f);
}

TEST(MyCamera, the_mouse_key_of_the_touch_controls_holds_the_view) {
  Look l;
  l.settle();
  l.touch.press("mouse 0");
  l.swipe(1.0f, 1.0f, 5);
  EXPECT_EQ(l.look.rotationX, 0.0f);
  EXPECT_FALSE(l.look.useAim) << "the swipe still counts against the pull";
}

}  // namespace
