/*
 * Places aim points around a simulated view and checks when the assist turns toward them, how
 * fast, and when it lets go. A point has to be picked as the target and also lie within a cone
 * that shrinks with distance before the view is pulled. The outcome is read from the yaw and
 * pitch, from the static capture and kick-up flags, and from the swipe threshold on the look,
 * which is 0.2 during a pull and 0.007 without one.
 */
#include "game/player/body/LookAtEnemy.h"

#include <gtest/gtest.h>

#include "game/player/weapons/WeaponBehavior.h"
#include "tests/game/player/body/AimAssistRigFixture.h"

using qm::test::AimAssistRigFixture;

TEST(LookAtEnemy, turns_toward_an_aim_point_inside_the_cone_at_its_turn_rate) {
  AimAssistRigFixture rig;
  rig.point(6.0f, 10.0f, false);  // the cone at 10 m is 8.6 degrees
  rig.h.frames(1);  // the point registers, is chosen and the turn begins
  EXPECT_TRUE(LookAtEnemy::enemyCaptured);
  EXPECT_FLOAT_EQ(rig.look->swipeSpeedToBeIgnored, 0.2f);
  EXPECT_LE(rig.yaw(), 200.0f / 60.0f + 1e-3f) << "at most 200 degrees per second";
  EXPECT_GT(rig.yaw(), 0.0f);
  // At 200 / 60 = 3.33 degrees a frame, 6 degrees take two frames, 3.33 and then 2.67. The
  // remaining frames show that the turn stops at the point without overshooting.
  rig.h.frames(5);
  EXPECT_NEAR(rig.yaw(), 6.0f, 0.01f);
}

TEST(LookAtEnemy, the_cone_narrows_with_distance) {
  struct Case {
    float distance;
    float cone;
  };
  // The cone is 85.71 degrees divided by the distance in metres: 8.571 at 10 m and 1.429 at 60 m.
  for (const Case& c : {Case{1, 85.71f}, Case{10, 8.571f}, Case{30, 2.857f}, Case{60, 1.429f}}) {
    AimAssistRigFixture rig;
    // Lifts the chooser's own direction limit. The point at 1 m lies 0.9 x 85.71 = 77 degrees off
    // the view and has to be chosen before the cone can be tested.
    rig.chooser->AimDirection = -1.0f;
    rig.point(c.cone * 0.9f, c.distance, false);
    rig.h.frames(3);
    EXPECT_NEAR(rig.assist->maxAngle, c.cone, 0.01f) << c.distance;
    EXPECT_TRUE(LookAtEnemy::enemyCaptured) << c.distance;
  }
}

TEST(LookAtEnemy, an_aim_point_outside_the_cone_is_not_pulled_toward) {
  AimAssistRigFixture rig;
  rig.point(2.0f, 60.0f, false);  // the cone at 60 m is 1.4 degrees
  rig.h.frames(10);
  EXPECT_FALSE(LookAtEnemy::enemyCaptured);
  EXPECT_FLOAT_EQ(rig.look->swipeSpeedToBeIgnored, 0.007f);
  EXPECT_NEAR(rig.yaw(), 0.0f, 1e-4f);
}

TEST(LookAtEnemy, a_rightward_or_upward_look_movement_stops_the_pull_and_a_leftward_or_downward_one_does_not) {
  struct Case {
    float horizontal;
    float vertical;
    bool pulls;
  };
  for (const Case& c : {Case{0.5f, 0, false}, Case{0, 0.5f, false}, Case{-0.5f, 0, true}, Case{0, -0.5f, true}}) {
    AimAssistRigFixture rig;
    rig.point(6.0f, 10.0f, false);
    rig.look->horizontalDelta = c.horizontal;
    rig.look->verticalDelta = c.vertical;
    rig.h.frames(5);
    EXPECT_EQ(LookAtEnemy::enemyCaptured, c.pulls) << c.horizontal << " " << c.vertical;
    // An unhindered pull covers the 6 degrees within these five frames, so 1 degree separates the
    // two outcomes clearly.
    EXPECT_EQ(rig.yaw() > 1.0f, c.pulls) << c.horizontal << " " << c.vertical;
  }
}

TEST(LookAtEnemy, a_head_straight_ahead_switches_the_kick_up_off_and_a_body_point_never_does) {
  {
    AimAssistRigFixture rig;
    rig.point(0.5f, 10.0f, true);
    rig.h.frames(3);
    EXPECT_FALSE(WeaponBehavior::useKickUp);
  }
  {
    AimAssistRigFixture rig;
    rig.point(0.5f, 10.0f, false);
    rig.h.frames(3);
    EXPECT_TRUE(WeaponBehavior::useKickUp);
  }
}

TEST(LookAtEnemy, a_body_point_turns_only_the_yaw) {
  AimAssistRigFixture rig;
  rig.point(5.0f, 10.0f, false, 0.5f);
  rig.h.frames(10);
  EXPECT_NEAR(rig.yaw(), 5.0f, 0.01f);
  EXPECT_NEAR(rig.pitch(), 0.0f, 1e-3f);
}

TEST(LookAtEnemy, with_aim_assist_off_no_target_is_chosen_and_the_step_only_resets) {
  AimAssistRigFixture rig;
  LookAtEnemy::AimAssist = false;
  // Starts from the opposite value, so finding it true below proves that the step resets the flag
  // even with the assist off.
  WeaponBehavior::useKickUp = false;
  rig.point(2.0f, 10.0f, true);
  rig.h.frames(5);
  EXPECT_FALSE(rig.assist->enemy);
  EXPECT_FALSE(LookAtEnemy::enemyCaptured);
  EXPECT_TRUE(WeaponBehavior::useKickUp);
  EXPECT_NEAR(rig.yaw(), 0.0f, 1e-4f);
}

TEST(LookAtEnemy, the_look_hands_the_camera_to_the_assist_instead_of_pulling_it_back) {
  AimAssistRigFixture rig(true);
  rig.point(7.0f, 10.0f, false);
  // Long enough for the look to ease the view back to its own heading of zero if it had kept its
  // old base.
  rig.h.frames(30);
  EXPECT_NEAR(rig.yaw(), 7.0f, 0.01f);
  EXPECT_NEAR(rig.look->rotationX, 0.0f, 1e-4f) << "the look re-based on the assisted view";
}
