// The player's body: falls, sprint and stamina, jumps, walls, stances,
// ladders and drowning, driven through the touch controls.

#include "game/player/body/FPSRigidBodyWalker.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/player/body/EdgeClimbTrigger.h"
#include "game/player/body/Ladder.h"
#include "game/player/body/WaterZone.h"
#include "tests/game/player/body/PlayerRigFixture.h"

namespace {

using player_test::box;
using player_test::Rig;

// Steps frames until `done` holds (at most `limit` seconds); false on timeout.
template <class Pred>
bool runUntil(Rig& r, Pred done, double limit = 10.0) {
  // The deadline is in unscaled time, so a changed time scale can't stretch the wait. Since `done`
  // is tested before the clock and before the first frame, a condition that already holds returns
  // true without stepping, and one met on the last frame still counts.
  const double end = eng::Time::unscaledTime() + limit;
  while (!done()) {
    if (eng::Time::unscaledTime() > end) return false;
    r.h.frames(1);
  }
  return true;
}

// The whole height is charged once the limit is passed, not the part beyond it: 5.6 m costs 5.6 x
// 2 = 11.2, while exactly 5.5 m is still free. A zero or negative multiplier gives 0, so a fall
// can't add health.
TEST(FPSRigidBodyWalker, fall_damage_is_twice_the_height_of_a_fall_beyond_five_and_a_half_metres) {
  Rig r;
  const struct {
    float fall, multiplier, damage;
  } cases[] = {{5.0f, 2, 0}, {5.5f, 2, 0}, {5.6f, 2, 11.2f}, {7.0f, 2, 14}, {10.0f, 2, 20}, {10.0f, 0, 0},
               {10.0f, -1, 0}};
  for (const auto& c : cases) {
    r.walker->fallDamageMultiplier = c.multiplier;
    EXPECT_FLOAT_EQ(r.walker->CalculateFallingDamage(c.fall), c.damage) << c.fall << " m x " << c.multiplier;
  }
}

TEST(FPSRigidBodyWalker, walking_off_a_seven_metre_tower_costs_fourteen_health_and_off_five_metres_nothing) {
  // 100 - 7 x 2 = 86 for the high tower; 5 m is under the 5.5 m limit and leaves 100.
  for (const auto& [height, health] : {std::pair{7.0f, 86.0f}, {5.0f, 100.0f}}) {
    Rig r({0, height + 0.05f, 0});  // settles onto the tower first
    box(r.world, "Tower", {0, height * 0.5f, 0}, {3, height, 3});
    r.run(0.6);
    r.touch().setAxis("Joystick Move Y", 0.6f);
    // The edge is 1.5 m from the start. Waiting until the feet are a metre below the top proves
    // the player has left the tower, so the landing wait below can't be met by the ground it
    // started on.
    ASSERT_TRUE(runUntil(r, [&] { return r.feet().y < height - 1.0f; }, 3.0)) << height;
    r.touch().setAxis("Joystick Move Y", 0.0f);
    ASSERT_TRUE(runUntil(r, [&] { return r.walker->grounded && !r.walker->falling; })) << height;
    r.run(0.1);
    // Feet at floor level show that the full height was fallen, which the expected damage relies
    // on.
    EXPECT_NEAR(r.feet().y, 0.0f, 0.1f) << height;
    EXPECT_NEAR(r.player->hitPoints, health, 0.01f) << height;
  }
}

TEST(FPSRigidBodyWalker, sprint_lasts_five_seconds_and_stamina_is_full_three_seconds_after_it_ran_out) {
  Rig r;
  r.run(0.6);
  r.touch().press("Sprint");
  // 0.7 stays below the 0.8 at which the stick itself starts a sprint, so the button alone decides
  // when this one begins and ends.
  r.touch().setAxis("Joystick Move Y", 0.7f);
  ASSERT_TRUE(runUntil(r, [&] { return r.walker->canRun; }, 1.0));
  const float started = eng::Time::time();
  const float startZ = r.feet().z;
  ASSERT_TRUE(runUntil(r, [&] { return r.walker->staminaDepleted; }, 6.0));
  const float ranOut = eng::Time::time();
  EXPECT_NEAR(ranOut - started, 5.0f, 0.05f);
  // Five seconds at 9 m/s would be 45 m; the 40 m bound leaves room for getting up to speed.
  EXPECT_GT(r.feet().z - startZ, 40.0f);  // sprint speed 9 m/s
  r.run(0.5);
  EXPECT_FALSE(r.walker->canRun);  // the sprint button is still held
  EXPECT_FLOAT_EQ(r.walker->speed, r.walker->walkSpeed);

  r.touch().release("Sprint");
  r.touch().setAxis("Joystick Move Y", 0.0f);
  ASSERT_TRUE(runUntil(r, [&] { return !r.walker->staminaDepleted; }, 4.0));
  // The three seconds count from the moment stamina ran out, although the button stayed down for
  // the first half second of them. Holding sprint therefore doesn't put off the recovery.
  EXPECT_NEAR(eng::Time::time() - ranOut, 3.0f, 0.05f);
  // The depleted flag clears with stamina back at its full value, not at the first bit regained.
  EXPECT_FLOAT_EQ(r.walker->staminaForSprintAmt, r.walker->staminaForSprint);
}

TEST(FPSRigidBodyWalker, starting_a_sprint_turns_the_hub_zoom_off) {
  Rig r;
  r.run(0.6);
  AccessibleObjectsHandler::isZoomed = true;
  r.player->zoomed = true;
  // The button has to start this sprint, as the stick can't while the hub is zoomed. Both zoom
  // flags, the hub's and the player's, must drop.
  r.touch().press("Sprint");
  r.touch().setAxis("Joystick Move Y", 0.6f);
  ASSERT_TRUE(runUntil(r, [&] { return r.walker->canRun; }, 1.0));
  EXPECT_EQ(r.hubCalls.calls.back(), "ZoomToggle false");
  EXPECT_FALSE(AccessibleObjectsHandler::isZoomed);
  EXPECT_FALSE(r.player->zoomed);
  EXPECT_TRUE(eng::Log::contains("zoomed: True"));
}

TEST(FPSRigidBodyWalker, a_jump_within_the_anti_bunny_hop_time_of_a_landing_is_ignored) {
  Rig r;
  r.run(0.6);
  r.touch().tap("Jump");
  ASSERT_TRUE(runUntil(r, [&] { return r.walker->jumping; }, 0.2));
  EXPECT_GT(r.walker->velocity.y, 0.0f);
  ASSERT_TRUE(runUntil(r, [&] { return !r.walker->jumping; }, 2.0));
  const float landed = r.walker->landStartTime;

  r.touch().tap("Jump");
  r.h.frames(4);
  // Checks that the four frames still lie inside the blocked time. Without it, a jump refused for
  // some other reason, or a time that had already run out, would go unnoticed below.
  EXPECT_LT(eng::Time::time() - landed, r.walker->antiBunnyHopFactor);
  EXPECT_FALSE(r.walker->jumping);

  // Waits out the rest of the blocked time. The next tap must then work, which shows that the
  // ignored one left no lasting block.
  r.run(0.35);
  r.touch().tap("Jump");
  EXPECT_TRUE(runUntil(r, [&] { return r.walker->jumping; }, 0.2));
}

TEST(FPSRigidBodyWalker, pushing_into_a_wall_stops_the_forward_input_and_pulling_back_moves_away) {
  Rig r;
  // The wall is 0.4 m thick around z 2.5, so its near face is at 2.3. The feet must stop about 0.4
  // m short of it, at 1.9 with a centimetre to spare.
  box(r.world, "Wall", {0, 1.5f, 2.5f}, {6, 3, 0.4f});
  r.run(0.6);
  r.touch().setAxis("Joystick Move Y", 0.6f);
  r.run(2.0);
  const float atWall = r.feet().z;
  EXPECT_GT(atWall, 1.2f);
  EXPECT_LT(atWall, 2.3f - 0.4f + 0.01f);
  // The stick is still held at 0.6 here, so the zero comes from the walker dropping the input and
  // not from the controls.
  EXPECT_EQ(r.walker->inputY, 0.0f);
  EXPECT_NEAR(r.walker->inputYSmoothed, 0.0f, 1e-3f);

  r.touch().setAxis("Joystick Move Y", -0.6f);
  r.run(0.5);
  // The block covers the push into the wall alone: backwards, the input has its full value of
  // -(0.6 - 0.05) / 0.95, about -0.58.
  EXPECT_FLOAT_EQ(r.walker->inputY, InputControl::applyDeadzone({0, -0.6f}, 0.05f).y);
  EXPECT_LT(r.feet().z, atWall - 0.2f);
}

TEST(FPSRigidBodyWalker, crouch_and_prone_shrink_the_capsule_and_a_low_roof_keeps_the_player_down) {
  Rig r;
  r.run(0.6);
  r.touch().tap("Crouch");
  r.run(1.0);
  ASSERT_TRUE(r.walker->crouched);
  EXPECT_FLOAT_EQ(r.capsule->height(), r.walker->crouchingCapsuleHeight);
  EXPECT_NEAR(r.feet().y, 0.0f, 0.05f);  // the feet stay on the floor

  // A roof 1.6 m up: room to crouch, none to stand.
  eng::GameObject& roof = box(r.world, "Roof", {0, 2.1f, 0}, {6, 1, 6});
  // The roof's underside is at 2.1 - 0.5 = 1.6 m. The tap asks to stand up and has to be refused,
  // leaving the player crouched instead of pushed into the roof.
  r.touch().tap("Crouch");
  r.run(1.0);
  EXPECT_TRUE(r.walker->crouched);
  r.touch().tap("Prone");
  r.run(1.0);
  ASSERT_TRUE(r.walker->prone);
  EXPECT_NEAR(r.capsule->height(), r.walker->crouchingCapsuleHeight / 1.15f, 1e-4f);
  // Leaving prone means standing up, as the end of the test shows, so this is refused too, even
  // though a crouch would fit under the roof.
  r.touch().tap("Prone");
  r.run(1.0);
  EXPECT_TRUE(r.walker->prone);

  r.world.destroy(&roof);
  r.h.frames(1);
  r.touch().tap("Prone");
  r.run(1.0);
  EXPECT_FALSE(r.walker->prone);
  EXPECT_FALSE(r.walker->crouched);
  EXPECT_FLOAT_EQ(r.capsule->height(), r.walker->standingCapsuleheight);
}

TEST(FPSRigidBodyWalker, a_dead_player_sinks_to_the_prone_height_whatever_the_stance) {
  Rig r;
  r.run(0.6);
  // Half a point is above zero but already counts as dead.
  r.player->hitPoints = 0.5f;
  r.run(0.5);
  // The body takes the prone height without the prone flag being set, so code that reads the flag
  // can't tell a dead player from a standing one.
  EXPECT_FALSE(r.walker->prone);
  EXPECT_NEAR(r.capsule->height(), r.walker->crouchingCapsuleHeight / 1.15f, 1e-4f);
  EXPECT_FLOAT_EQ(r.walker->midPos, r.walker->proneCamHeight);
  EXPECT_FALSE(r.look->enabled());  // the look stops with the body
}

TEST(FPSRigidBodyWalker, on_a_ladder_looking_level_climbs_slowly_and_looking_down_descends) {
  Rig r;
  box(r.world, "Ladder Board", {0, 2.5f, 1.2f}, {1.2f, 5, 0.2f});
  // The trigger volume spans z 0.3 to 1.1 and ends at the board's face, so the player walks into
  // it before the board stops the way.
  box(r.world, "Ladder Volume", {0, 2.6f, 0.7f}, {1.2f, 5.2f, 0.8f}, true).addComponent<Ladder>();
  r.look->setEnabled(false);  // the test sets the pitch
  r.run(0.6);
  r.touch().setAxis("Joystick Move Y", 0.6f);
  ASSERT_TRUE(runUntil(r, [&] { return r.walker->climbing; }, 2.0));
  r.run(0.5);
  const float before = r.feet().y;
  r.run(2.0);
  // Two seconds at 0.2 m/s make 0.4 m.
  EXPECT_NEAR(r.feet().y - before, 0.4f, 0.05f);  // 0.2 m/s looking level
  EXPECT_TRUE(r.walker->hideWeapon);

  // The stick is still pushed forward; the pitch alone turns the climb into a descent. Half a
  // second at 0.8 m/s makes 0.4 m down.
  r.look->inputY = -48.0f;
  const float high = r.feet().y;
  r.run(0.5);
  EXPECT_NEAR(r.feet().y - high, -0.4f, 0.05f);  // 0.8 m/s looking down
}

TEST(FPSRigidBodyWalker, fifteen_seconds_under_water_bring_the_first_drowning_damage_then_one_every_1_75_s) {
  Rig r;
  box(r.world, "Water", {0, 1.5f, 0}, {10, 3, 10}, true).addComponent<WaterZone>();
  ASSERT_TRUE(runUntil(r, [&] { return r.walker->holdingBreath; }, 1.0));
  const float dive = r.walker->diveStartTime;
  EXPECT_TRUE(r.walker->swimming);

  // The default limit of 10 s would end this wait too early, hence the 20. At 14.9 s the player
  // already counts as drowning but has lost nothing.
  runUntil(r, [&] { return eng::Time::time() > dive + 14.9f; }, 20.0);
  EXPECT_TRUE(r.walker->drowning);
  EXPECT_FLOAT_EQ(r.player->hitPoints, 100.0f);
  // The checks sit close around each hit: 7 points at 15 s, leaving 93, and 7 more at 15 + 1.75 =
  // 16.75 s, leaving 86. Looking at 16.7 and 16.8 s pins the interval to within a tenth of a
  // second.
  runUntil(r, [&] { return eng::Time::time() > dive + 15.05f; });
  EXPECT_FLOAT_EQ(r.player->hitPoints, 93.0f);
  runUntil(r, [&] { return eng::Time::time() > dive + 16.7f; });
  EXPECT_FLOAT_EQ(r.player->hitPoints, 93.0f);
  runUntil(r, [&] { return eng::Time::time() > dive + 16.8f; });
  EXPECT_FLOAT_EQ(r.player->hitPoints, 86.0f);
}

TEST(FPSRigidBodyWalker, a_jump_in_water_ends_and_jump_and_crouch_still_swim_up_and_down) {
  Rig r;
  box(r.world, "Water", {0, 2.5f, 0}, {10, 5, 10}, true).addComponent<WaterZone>();
  ASSERT_TRUE(runUntil(r, [&] { return r.walker->holdingBreath; }, 1.0));
  r.run(0.5);
  const float before = r.feet().y;
  r.touch().tap("Jump");
  ASSERT_TRUE(runUntil(r, [&] { return r.walker->jumping; }, 0.2));
  r.h.frames(2);
  EXPECT_GT(r.feet().y, before + 0.05f);  // the jump's lift is not swallowed by the swim control
  // The jump state has to end in the water as well, before held buttons are tried as swim
  // controls.
  ASSERT_TRUE(runUntil(r, [&] { return !r.walker->jumping; }, 2.0));

  // Held, not tapped: the button has to lift the player until the breath is no longer held, and
  // crouch then has to bring the player back under.
  r.touch().press("Jump");
  EXPECT_TRUE(runUntil(r, [&] { return !r.walker->holdingBreath; }, 5.0));  // surfaces
  r.touch().release("Jump");
  r.touch().press("Crouch");
  EXPECT_TRUE(runUntil(r, [&] { return r.walker->holdingBreath; }, 5.0));  // dives again
  r.touch().release("Crouch");
}

TEST(FPSRigidBodyWalker, an_edge_climb_trigger_pulls_the_player_up_and_forward_without_any_input) {
  Rig r;
  r.look->setEnabled(false);
  r.run(0.6);
  // The trigger is created around a player who is already standing there, so climbing starts
  // without a step into it. With the look switched off, the facing stays along +z, the direction
  // measured below.
  box(r.world, "Edge", {0, 1.5f, 0}, {2, 3, 2}, true).addComponent<EdgeClimbTrigger>().upwardPullForce = 0.3f;
  ASSERT_TRUE(runUntil(r, [&] { return r.walker->climbing; }, 1.0));
  const eng::Vec3 before = r.feet();
  r.run(0.5);
  EXPECT_GT(r.feet().y - before.y, 0.1f) << "pulled up";
  EXPECT_GT(r.feet().z - before.z, 0.2f) << "carried forward";
}

}  // namespace
