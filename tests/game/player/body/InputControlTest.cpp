// Input sampling: the sticks' dead zone and look curve, the stick sprint,
// fire and zoom, the d-pad edges and the swipe tutorial.

#include "game/player/body/InputControl.h"

#include <gtest/gtest.h>

#include "engine/input/DeviceInput.h"
#include "engine/prefs/Prefs.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/weapons/MachineGunFire.h"
#include "tests/game/player/body/PlayerRigFixture.h"

namespace {

using player_test::Rig;

// The zone is measured on the stick's length, not on each axis, and the rest is stretched by
// (length - 0.05) / 0.95. So 0.525 gives 0.475 / 0.95 = 0.5, a full diagonal of 0.6, 0.8 keeps its
// length of 1, and 0.03, 0.03 is only 0.042 long and becomes zero.
TEST(InputControl, the_radial_dead_zone_zeroes_small_sticks_and_rescales_the_rest) {
  const struct {
    eng::Vec2 stick, out;
  } cases[] = {
      {{0.049f, 0}, {0, 0}},       {{0.05f, 0}, {0, 0}},          {{1, 0}, {1, 0}},
      {{0, -0.525f}, {0, -0.5f}},  {{0.6f, 0.8f}, {0.6f, 0.8f}},  {{0.03f, 0.03f}, {0, 0}},
  };
  for (const auto& c : cases) {
    const eng::Vec2 out = InputControl::applyDeadzone(c.stick, 0.05f);
    EXPECT_NEAR(out.x, c.out.x, 1e-5f) << c.stick.x << ", " << c.stick.y;
    EXPECT_NEAR(out.y, c.out.y, 1e-5f) << c.stick.x << ", " << c.stick.y;
  }
}

// At exactly 0.05 the player counts as moving although the dead zone turns that same stick into
// zero. Code that reads isMoving can't take it to mean that there is a move input.
TEST(InputControl, a_stick_at_the_dead_zone_counts_as_moving_and_just_inside_it_does_not) {
  Rig r;
  const struct {
    float axis;
    bool moving;
  } cases[] = {{0.049f, false}, {0.05f, true}, {0.0f, false}, {-0.3f, true}};
  for (const auto& c : cases) {
    r.touch().setAxis("Joystick Move X", c.axis);
    r.h.frames(2);
    EXPECT_EQ(InputControl::isMoving, c.moving) << c.axis;
    if (!c.moving) {
      EXPECT_EQ(r.input->moveX, 0.0f) << c.axis;
    }
  }
}

TEST(InputControl, the_look_stick_curve_squares_the_input_and_keeps_its_sign) {
  const float frame = 1.0f / 60.0f;
  const struct {
    float in, out;
  } curve[] = {{0, 0}, {0.5f, 0.25f}, {-0.5f, -0.25f}, {1, 1}, {-1, -1}, {0.1f, 0.01f}};
  for (const auto& c : curve) EXPECT_NEAR(InputControl::AccelerateInput(c.in, frame), c.out, 1e-6f) << c.in;
  EXPECT_NEAR(InputControl::AccelerateInput(0.5f, 2 * frame), 0.5f, 1e-6f);  // and scales with the frame time

  Rig r;
  r.touch().setAxis("Joystick Look X", 0.5f);
  r.touch().setAxis("Joystick Look Y", -0.2f);  // 0.04 after the curve
  r.h.frames(2);
  // The curve comes first and the dead zone second, on both axes together. Taken alone, 0.04 would
  // vanish in the 0.05 zone, but the pair is about 0.253 long, so y survives as roughly -0.034.
  const eng::Vec2 expected = InputControl::applyDeadzone({0.25f, -0.04f}, 0.05f);
  EXPECT_NEAR(r.input->lookInput.x, expected.x, 1e-5f);
  EXPECT_NEAR(r.input->lookInput.y, expected.y, 1e-5f);
  EXPECT_FLOAT_EQ(InputControl::tempX, r.input->lookX);
}

// A button counts as a full 1 and the stick is added after its dead zone: Left with the stick at
// 0.5 gives -1 + 0.45 / 0.95, about -0.53. Right with the same stick would pass 1 and is cut off
// there.
TEST(InputControl, buttons_and_stick_add_up_to_the_move_input_within_one) {
  Rig r;
  const struct {
    const char* held;
    float stickX, moveX;
  } cases[] = {{"Left", 0, -1}, {"Right", 0, 1}, {"Right", 0.5f, 1}, {"Left", 0.5f, -1 + 0.45f / 0.95f}};
  for (const auto& c : cases) {
    r.touch().press(c.held);
    r.touch().setAxis("Joystick Move X", c.stickX);
    r.h.frames(2);
    EXPECT_NEAR(r.input->moveX, std::min(1.0f, c.moveX), 1e-5f) << c.held << " " << c.stickX;
    // Each button is let go before the next row, or Left and Right would cancel each other out.
    r.touch().release(c.held);
    r.h.frames(2);
  }
  r.touch().press("Left");
  r.touch().press("Right");
  r.h.frames(3);
  // The stick is still at 0.5 from the last row, so the check reads the buttons' share alone:
  // opposite buttons add up to zero.
  EXPECT_EQ(r.input->moveXButton, 0.0f);
}

TEST(InputControl, the_stick_pushed_past_0_8_sprints_from_the_next_frame_unless_zoomed) {
  Rig r;
  r.walker->setEnabled(false);  // a sprinting body would turn the zoom off
  r.touch().setAxis("Joystick Move Y", 0.9f);
  r.h.frames(2);
  EXPECT_TRUE(r.input->sprintCustom);
  r.h.frames(1);
  // sprintHold is what the stick's sprint ends up setting, and it is read a frame after
  // sprintCustom because it follows it.
  EXPECT_TRUE(r.input->sprintHold);

  AccessibleObjectsHandler::isZoomed = true;
  r.h.frames(2);
  // The stick is still at 0.9; the zoom by itself ends both states.
  EXPECT_FALSE(r.input->sprintCustom);
  EXPECT_FALSE(r.input->sprintHold);

  AccessibleObjectsHandler::isZoomed = false;
  // Exactly 0.8 isn't enough, the stick has to go beyond it.
  r.touch().setAxis("Joystick Move Y", 0.8f);
  r.h.frames(2);
  EXPECT_FALSE(r.input->sprintCustom);
}

TEST(InputControl, pulling_the_stick_back_lets_go_of_a_latched_sprint_button) {
  Rig r;
  r.touch().press("Sprint");
  r.h.frames(2);
  ASSERT_TRUE(r.input->sprintHold);
  r.touch().setAxis("Joystick Move Y", -0.5f);
  r.h.frames(3);
  // The test never releases the button, so it is the input sampling that lets go of it in the
  // touch controls. Clearing sprintHold alone would let the pressed button bring the sprint back
  // on the next frame.
  EXPECT_FALSE(r.touch().button("Sprint"));
  EXPECT_FALSE(r.input->sprintHold);
}

TEST(InputControl, fire_held_while_reloading_holds_fire_but_not_the_gun_loop) {
  Rig r;
  eng::GameObject& loopObject = r.world.create("Machine Gun Fire");
  MachineGunFire& loop = loopObject.addComponent<MachineGunFire>();
  r.hub->turnOffVektShootingSounds = true;
  r.h.frames(2);
  // This flag is static and is set here so that the reset on release can be seen at the end.
  MachineGunFire::firstFireSound = true;
  r.bodyObject->getComponent<Ironsights>()->reloading = true;
  r.touch().press("Fire");
  r.h.frames(3);
  EXPECT_TRUE(r.input->fireHold);
  EXPECT_TRUE(InputControl::isFiring);
  // The trigger counts as held and the player as firing, but the gun loop has to stay silent
  // during the reload.
  EXPECT_FALSE(loop.playGunSound);

  // The trigger stays down through the end of the reload, and the loop must start within a frame
  // without a new press.
  r.bodyObject->getComponent<Ironsights>()->reloading = false;
  r.h.frames(1);
  EXPECT_TRUE(loop.playGunSound);
  r.touch().release("Fire");
  r.h.frames(2);
  EXPECT_FALSE(InputControl::isFiring);
  EXPECT_FALSE(loop.playGunSound);  // the release told the loop once
  EXPECT_FALSE(MachineGunFire::firstFireSound);
}

TEST(InputControl, auto_fire_on_the_hub_holds_the_trigger) {
  Rig r;
  r.hub->isAutoFiring = true;
  r.h.frames(2);
  EXPECT_TRUE(r.input->fireHold);
  // With sampling off, the hub's released trigger isn't noticed and fireHold keeps its last value.
  // Whoever turns getInput off during fire has to clear the hold separately.
  r.input->getInput = false;
  r.hub->isAutoFiring = false;
  r.h.frames(1);
  EXPECT_TRUE(r.input->fireHold);  // without input nothing is sampled
}

TEST(InputControl, the_zoom_button_drives_zoom_except_in_the_sniper_mode) {
  const struct {
    int mode;
    bool allowed, zoomHold;
  } cases[] = {{1, false, true}, {2, false, true}, {3, false, false}, {3, true, true}};
  for (const auto& c : cases) {
    // The mode is set before the rig is built, so it is in place from the rig's first frame. In
    // mode 3 the button works only with allowZoomButtonIn3rdMode; the other two modes don't need
    // that flag.
    LevelSelectionHandlerV2::modeSelected = c.mode;
    Rig r;
    r.input->allowZoomButtonIn3rdMode = c.allowed;
    r.touch().press("Zoom");
    r.h.frames(2);
    EXPECT_EQ(r.input->zoomHold, c.zoomHold) << "mode " << c.mode << (c.allowed ? ", allowed" : "");
  }
}

TEST(InputControl, the_first_swipe_right_or_up_finishes_the_swipe_tutorial_and_a_left_one_does_not) {
  Rig r;
  eng::GameObject& pointer = r.world.create("Swipe Pointer");
  r.hub->SwipePointer = &pointer;
  r.touch().setAxis("Joystick Look X", -0.6f);
  r.h.frames(2);
  EXPECT_FALSE(SniperModeManager::swipeTutorialDone);
  EXPECT_TRUE(pointer.activeSelf());
  // The left swipe is taken back first, so that the upward one is judged alone.
  r.touch().setAxis("Joystick Look X", 0.0f);
  r.touch().setAxis("Joystick Look Y", 0.6f);
  r.h.frames(2);
  EXPECT_TRUE(SniperModeManager::swipeTutorialDone);
  EXPECT_FALSE(pointer.activeSelf());
  // The result goes into the saved preferences as well as the static flag, so the tutorial can
  // stay finished after a restart of the game.
  EXPECT_EQ(eng::Prefs::getInt("swipeTutorialDone", 0), 1);
}

TEST(InputControl, a_dpad_direction_is_pressed_on_its_first_frame_and_held_after) {
  Rig r;
  eng::DeviceInput& device = eng::DeviceInput::current();
  device.setAxis("Xbox Dpad X", 1.0f);
  r.h.frames(1);
  EXPECT_TRUE(r.input->xboxDpadRightHold);
  EXPECT_TRUE(r.input->xboxDpadRightPress);
  r.h.frames(1);
  EXPECT_TRUE(r.input->xboxDpadRightHold);
  EXPECT_FALSE(r.input->xboxDpadRightPress);
  // The pad flips from right to left without passing the centre. That still counts as a fresh
  // press of left, and the right hold ends in the same frame.
  device.setAxis("Xbox Dpad X", -1.0f);
  r.h.frames(1);
  EXPECT_FALSE(r.input->xboxDpadRightHold);
  EXPECT_TRUE(r.input->xboxDpadLeftHold);
  EXPECT_TRUE(r.input->xboxDpadLeftPress);
  device.setAxis("Xbox Dpad X", 0.0f);
  r.h.frames(1);
  // The state that remembers the direction must clear along with hold and press, or the next push
  // to the left wouldn't count as a first frame.
  EXPECT_FALSE(r.input->xboxDpadLeftHold || r.input->xboxDpadLeftPress || r.input->xbdpLstate);
  device.setAxis("Xbox Dpad Y", 1.0f);
  r.h.frames(1);
  EXPECT_TRUE(r.input->xboxDpadUpPress);
}

// Fire is never released here, so its hold is dropped by the restart. The stick does go back to
// zero, yet moveY keeps the value sampled before, which shows that the other inputs are frozen and
// not cleared.
TEST(InputControl, a_restarting_player_drops_the_fire_hold_and_keeps_the_rest) {
  Rig r;
  r.touch().press("Fire");
  r.touch().setAxis("Joystick Move Y", 0.5f);
  r.h.frames(2);
  ASSERT_TRUE(r.input->fireHold);
  r.player->restarting = true;
  r.touch().setAxis("Joystick Move Y", 0.0f);
  r.h.frames(2);
  EXPECT_FALSE(r.input->fireHold);
  EXPECT_GT(r.input->moveY, 0.0f);
}

}  // namespace
