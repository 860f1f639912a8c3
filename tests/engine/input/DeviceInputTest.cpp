/*
 * Feeds keys, pointer moves and touches to DeviceInput and checks what a game reads from it.
 * Events are queued by the calls and take effect when the next frame runs, so each check follows
 * an h.frames. The world's trace also records the events, and some tests look for those lines.
 */
#include <gtest/gtest.h>

#include "engine/input/DeviceInput.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

// Looks for an input trace line whose text matches exactly, not just in part.
bool traced(std::string_view text) {
  for (const TraceLine& l : Trace::lines())
    if (l.kind == "input" && l.text == text) return true;
  return false;
}

TEST(DeviceInput, a_key_is_down_for_one_frame_and_up_for_one_frame) {
  SimHarness h;
  DeviceInput& in = h.world().system<DeviceInput>();
  in.pressKey("space");
  h.frames(1);
  EXPECT_TRUE(in.key("space") && in.keyDown("space") && in.buttonDown("Jump"));
  h.frames(1);
  EXPECT_TRUE(in.key("space") && !in.keyDown("space"));
  in.releaseKey("space");
  h.frames(1);
  EXPECT_TRUE(!in.key("space") && in.keyUp("space"));
  h.frames(1);
  EXPECT_FALSE(in.keyUp("space"));

  // One tap call stands for a press and a release, which are spread over two frames so that
  // keyDown and keyUp can both be seen.
  in.tapKey("i");
  h.frames(1);
  EXPECT_TRUE(in.keyDown("i"));
  h.frames(1);
  EXPECT_TRUE(in.keyUp("i") && !in.key("i"));
  EXPECT_TRUE(traced("key down space") && traced("key up space") && traced("key tap i"));
}

TEST(DeviceInput, fire1_is_left_ctrl_or_mouse_button_0) {
  SimHarness h;
  DeviceInput& in = h.world().system<DeviceInput>();
  in.pressKey("mouse 0");
  h.frames(1);
  EXPECT_TRUE(in.buttonDown("Fire1") && in.mouseButton(0));
  // The release and the other press arrive in one frame: Fire1 stays held through ctrl while the
  // mouse button reports its own release.
  in.releaseKey("mouse 0");
  in.pressKey("left ctrl");
  h.frames(1);
  EXPECT_TRUE(in.button("Fire1"));
  EXPECT_TRUE(in.mouseButtonUp(0));
}

TEST(DeviceInput, horizontal_eases_toward_the_keys_and_back_while_raw_jumps) {
  SimHarness h;  // 1/60 s frames: sensitivity 3 moves 0.05 a frame
  DeviceInput& in = h.world().system<DeviceInput>();
  in.pressKey("d");
  h.frames(1);
  EXPECT_EQ(in.axisRaw("Horizontal"), 1.0f);
  EXPECT_NEAR(in.axis("Horizontal"), 0.05f, 1e-5);
  h.frames(9);
  EXPECT_NEAR(in.axis("Horizontal"), 0.5f, 1e-4);
  // Thirty frames of 0.05 would make 1.5, so the axis has to stop at exactly 1.
  h.frames(20);
  EXPECT_EQ(in.axis("Horizontal"), 1.0f);

  in.releaseKey("d");
  // It falls at the rate it rose: ten frames take 0.5 off.
  h.frames(10);
  EXPECT_EQ(in.axisRaw("Horizontal"), 0.0f);
  EXPECT_NEAR(in.axis("Horizontal"), 0.5f, 1e-4);

  in.pressKey("left");  // turning round starts from rest
  h.frames(1);
  // The axis stood at 0.5. Easing on from there would give 0.45, so it must have dropped to zero
  // before taking its first step left.
  EXPECT_NEAR(in.axis("Horizontal"), -0.05f, 1e-5);

  // "left" is still held.
  in.pressKey("d");  // both directions cancel
  h.frames(1);
  EXPECT_EQ(in.axisRaw("Horizontal"), 0.0f);
  EXPECT_EQ(in.axisRaw("Vertical"), 0.0f);
}

TEST(DeviceInput, mouse_axes_read_the_pointer_movement_of_the_frame) {
  SimHarness h;
  DeviceInput& in = h.world().system<DeviceInput>();
  in.setPointer({100, 40});
  h.frames(1);
  // The axis is a tenth of the pointer's movement: 100 gives 10 and 40 gives 4.
  EXPECT_FLOAT_EQ(in.axisRaw("Mouse X"), 10.0f);
  EXPECT_FLOAT_EQ(in.axis("Mouse Y"), 4.0f);
  // Nothing moves in this frame, so the axis returns to zero while the position stays.
  h.frames(1);
  EXPECT_EQ(in.axisRaw("Mouse X"), 0.0f);
  EXPECT_EQ(in.pointerPosition(), Vec2(100, 40));

  in.setAxis("Mouse ScrollWheel", 0.25f);
  h.frames(1);
  EXPECT_EQ(in.axisRaw("Mouse ScrollWheel"), 0.25f);
  EXPECT_TRUE(traced("pointer 100 40") && traced("raw-axis Mouse ScrollWheel 0.25"));
}

TEST(DeviceInput, a_touch_goes_through_its_phases_one_frame_at_a_time) {
  SimHarness h;
  DeviceInput& in = h.world().system<DeviceInput>();
  // All three events are queued before a frame runs, yet each gets a frame of its own, so a quick
  // touch loses none of its phases.
  in.touchDown(7, {10, 10});
  in.touchMove(7, {30, 10});
  in.touchUp(7);
  h.frames(1);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
  h.frames(1);
  EXPECT_EQ(in.touch(7)->phase, TouchPhase::Moved);
  EXPECT_EQ(in.touch(7)->deltaPosition, Vec2(20, 0));
  h.frames(1);
  EXPECT_EQ(in.touch(7)->phase, TouchPhase::Ended);
  h.frames(1);
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_TRUE(traced("touch down 7 10 10") && traced("touch move 7 30 10") && traced("touch up 7"));
}

TEST(DeviceInput, a_resting_touch_is_stationary_and_unknown_fingers_are_ignored) {
  SimHarness h;
  DeviceInput& in = h.world().system<DeviceInput>();
  // Fingers 3 and 4 never landed, so only finger 1 may be counted.
  in.touchMove(3, {5, 5});
  in.touchUp(4);
  in.touchDown(1, {0, 0});
  h.frames(2);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(1)->phase, TouchPhase::Stationary);
}

TEST(DeviceInput, a_finger_works_the_pointer_and_mouse_button_0_as_on_a_phone) {
  SimHarness h;
  DeviceInput& in = h.world().system<DeviceInput>();
  // Gives the pointer a known place to jump from: counted as movement, the landing at x = 400
  // would read as 40.
  in.setPointer({0, 0});
  h.frames(1);
  in.touchDown(1, {400, 300});
  h.frames(1);
  EXPECT_TRUE(in.mouseButtonDown(0));
  EXPECT_EQ(in.pointerPosition(), Vec2(400, 300));
  EXPECT_EQ(in.axisRaw("Mouse X"), 0.0f) << "landing is not a swipe";
  in.touchMove(1, {420, 300});
  h.frames(1);
  EXPECT_FLOAT_EQ(in.axisRaw("Mouse X"), 2.0f);
  in.touchUp(1);
  h.frames(2);
  EXPECT_FALSE(in.mouseButton(0));
}

}  // namespace
}  // namespace eng::test
