/*
 * Registers aim points around the view and checks which one the chooser picks and passes on to the
 * assist. The angle to the view direction decides, with registration order as the tie-break and a
 * direction limit that can leave no target at all. Along with the target, the assist is told
 * whether to turn the yaw alone, for a body point, or the pitch too, for a head.
 */
#include "game/player/body/SelectTarget.h"

#include <gtest/gtest.h>

#include "tests/game/player/body/AimAssistRigFixture.h"

using qm::test::AimAssistRigFixture;

TEST(SelectTarget, aim_points_register_and_the_one_nearest_the_view_direction_is_chosen) {
  AimAssistRigFixture rig;
  rig.point(20.0f, 10.0f, false, 0.0f, "Wide");
  // Three times as far away but only 3 degrees off the view against 20, so it wins on angle.
  eng::GameObject& near = rig.point(-3.0f, 30.0f, true, 0.0f, "Near");
  rig.h.frames(1);
  EXPECT_EQ(rig.chooser->enemies.size(), 2u);
  rig.h.frames(1);
  EXPECT_EQ(rig.chooser->target.get(), &near.transform());
  EXPECT_EQ(rig.assist->enemy.get(), &near);
  EXPECT_FALSE(rig.assist->horizontalAssist) << "a head point turns pitch as well";
}

TEST(SelectTarget, of_two_points_in_the_same_direction_the_first_registered_wins) {
  AimAssistRigFixture rig;
  eng::GameObject& first = rig.point(4.0f, 10.0f, false, 0.0f, "First");
  rig.point(4.0f, 20.0f, false, 0.0f, "Second");
  rig.h.frames(2);
  EXPECT_EQ(rig.assist->enemy.get(), &first);
  EXPECT_TRUE(rig.assist->horizontalAssist);
}

TEST(SelectTarget, points_beyond_the_direction_limit_are_not_chosen_and_clear_a_previous_choice) {
  AimAssistRigFixture rig;
  eng::GameObject& p = rig.point(10.0f, 10.0f, false);
  rig.h.frames(2);
  ASSERT_EQ(rig.assist->enemy.get(), &p);
  // The limit is a cosine, so a higher value means a narrower cone.
  rig.chooser->AimDirection = 0.999f;  // about 2.6 degrees
  rig.assist->setEnabled(false);       // keep the view where it is
  // Turns the view to the other side, which leaves the point about 20 degrees off and far outside
  // the limit.
  rig.rig->transform().setEulerAngles({0, -10.0f, 0});
  rig.h.frames(1);
  EXPECT_FALSE(rig.chooser->target);
  EXPECT_FALSE(rig.assist->enemy);
}

TEST(SelectTarget, a_destroyed_aim_point_drops_out_of_the_list) {
  AimAssistRigFixture rig;
  eng::GameObject& p = rig.point(3.0f, 10.0f, false);
  rig.h.frames(2);
  // The reference is dead from here on, so only the chooser's list and target are read.
  rig.world.destroy(&p);
  rig.h.frames(2);
  EXPECT_TRUE(rig.chooser->enemies.empty());
  EXPECT_FALSE(rig.chooser->target);
}
