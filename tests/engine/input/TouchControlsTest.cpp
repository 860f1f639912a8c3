/*
 * Exercises on-screen controls in a simulated world, where a press, release or axis value
 * requested between frames becomes visible to components at the next frame. Several tests attach a
 * watcher that spells out what it read as one letter a frame and compare the whole string. Others
 * send fingers through the device input and check which touch area takes them. The last tests
 * build a control from a scene object, whose position, scale and active state then feed the same
 * layout and button state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/input/DeviceInput.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

// What a game component reading one button in its update saw, frame by frame.
class ButtonWatcher : public Behaviour {
 public:
  std::string button = "Fire";
  std::string frames;  // one letter a frame: D down, U up, H held, . nothing

  // The edges are read before the held state, and '!' marks a contradiction: a down edge on a
  // button that is not held, or an up edge on one that still is. No expected string contains '!',
  // so such a mix fails the comparison.
  void update() override {
    const TouchControls& kit = world().system<TouchControls>();
    if (kit.buttonDown(button)) frames += kit.button(button) ? 'D' : '!';
    else if (kit.buttonUp(button)) frames += kit.button(button) ? '!' : 'U';
    else frames += kit.button(button) ? 'H' : '.';
  }
};

ButtonWatcher& watch(SimHarness& h, std::string button) {
  GameObject& o = h.world().create("Watcher");
  World::BuildScope scope(h.world());
  ButtonWatcher& w = o.addComponent<ButtonWatcher>();
  w.button = std::move(button);
  return w;
}

// Compares the whole text of an input line, so a longer line that merely contains the words does
// not count.
bool traced(std::string_view text) {
  for (const TraceLine& l : Trace::lines())
    if (l.kind == "input" && l.text == text) return true;
  return false;
}

// Eight frames give eight letters: one idle, four after the press and three after the release.
// Each edge falls in the first frame run after its request.
TEST(TouchControls, a_press_is_down_for_one_frame_and_a_release_up_for_one_frame) {
  SimHarness h;
  ButtonWatcher& w = watch(h, "Fire");
  TouchControls& kit = h.world().system<TouchControls>();
  h.frames(1);
  kit.press("Fire");
  h.frames(4);
  kit.release("Fire");
  h.frames(3);
  EXPECT_EQ(w.frames, ".DHHHU..");
  EXPECT_TRUE(traced("press Fire"));
  EXPECT_TRUE(traced("release Fire"));
}

TEST(TouchControls, a_tap_presses_for_one_frame_and_releases_on_the_next) {
  SimHarness h;
  ButtonWatcher& w = watch(h, "Jump");
  h.frames(1);
  h.world().system<TouchControls>().tap("Jump");
  h.frames(3);
  EXPECT_EQ(w.frames, ".DU.");
  EXPECT_TRUE(traced("tap Jump"));
}

// The queue gives out one edge a frame: D, U, D for the second press, then H because nothing
// releases it. If the calls were merged within a frame, a component that polls would miss the
// first press.
TEST(TouchControls, a_press_and_release_before_one_frame_still_show_both_edges) {
  SimHarness h;
  ButtonWatcher& w = watch(h, "Reload");
  TouchControls& kit = h.world().system<TouchControls>();
  kit.press("Reload");
  kit.release("Reload");
  kit.press("Reload");  // a second press while one is queued queues again
  h.frames(4);
  EXPECT_EQ(w.frames, "DUDH");
}

TEST(TouchControls, pressing_a_held_button_again_gives_no_second_down) {
  SimHarness h;
  ButtonWatcher& w = watch(h, "Fire");
  TouchControls& kit = h.world().system<TouchControls>();
  kit.press("Fire");
  h.frames(2);
  kit.press("Fire");
  h.frames(2);
  EXPECT_EQ(w.frames, "DHHH");
}

TEST(TouchControls, an_axis_takes_its_value_at_the_next_frame_and_keeps_it) {
  SimHarness h;
  TouchControls& kit = h.world().system<TouchControls>();
  kit.setAxis("Joystick Move Y", 0.5f);
  EXPECT_EQ(kit.axis("Joystick Move Y"), 0.0f);
  h.frames(1);
  EXPECT_EQ(kit.axis("Joystick Move Y"), 0.5f);
  h.frames(5);
  EXPECT_EQ(kit.axis("Joystick Move Y"), 0.5f);
  EXPECT_EQ(kit.axis("Joystick Move X"), 0.0f);
  EXPECT_TRUE(traced("axis Joystick Move Y 0.5"));
}

TEST(TouchControls, a_disabled_control_reads_released_and_ignores_presses) {
  SimHarness h;
  ButtonWatcher& w = watch(h, "Fire");
  TouchControls& kit = h.world().system<TouchControls>();
  kit.setAxis("Joystick Move X", 1.0f);
  kit.press("Fire");
  h.frames(2);
  kit.setEnabled("Fire", false);
  kit.setEnabled("Joystick Move X", false);
  h.frames(1);
  EXPECT_EQ(kit.axis("Joystick Move X"), 0.0f);
  kit.press("Fire");
  kit.tap("Fire");
  h.frames(2);
  // Enabling does not replay the requests made while disabled, so the last letter is '.' and not
  // D. The full run is D, H, U when disabling lets go of the button, then three idle frames.
  kit.setEnabled("Fire", true);
  h.frames(1);
  EXPECT_EQ(w.frames, "DHU...");
}

TEST(TouchControls, game_code_can_let_go_of_a_held_button_without_a_trace_line) {
  SimHarness h;
  ButtonWatcher& w = watch(h, "Sprint");
  TouchControls& kit = h.world().system<TouchControls>();
  kit.press("Sprint");
  h.frames(2);
  // The count is taken after the press has been traced and compared at the end, so a new trace
  // line of any kind fails the test, not just an input line.
  const size_t lines = Trace::lines().size();
  kit.resetButton("Sprint");
  h.frames(2);
  EXPECT_EQ(w.frames, "DHU.");
  EXPECT_EQ(Trace::lines().size(), lines);
}

// The stored layout and the area that takes fingers are separate: setLayout changes the first, and
// reinitialise carries it over to the second.
TEST(TouchControls, the_touch_area_follows_the_layout_only_once_reinitialised) {
  SimHarness h;
  TouchControls& kit = h.world().system<TouchControls>();
  DeviceInput& device = h.world().system<DeviceInput>();
  kit.defineControl("Fire", {{500, 100}, {1, 1}}, {100, 100});
  kit.setLayout("Fire", {{200, 300}, {2, 2}});
  EXPECT_EQ(kit.layout("Fire"), (ControlLayout{{200, 300}, {2, 2}}));
  EXPECT_EQ(kit.defaultLayout("Fire"), (ControlLayout{{500, 100}, {1, 1}}));

  // The old area is 100 x 100 around (500, 100), so x 450 to 550 and y 50 to 150, and this finger
  // misses it.
  device.touchDown(1, {200, 300});
  h.frames(1);
  EXPECT_FALSE(kit.button("Fire")) << "the area is still at the old place";
  device.touchUp(1);
  h.frames(1);

  // Size 100 at scale 2 around (200, 300) covers x 100 to 300 and y 200 to 400, so (101, 201) lies
  // just inside the lower-left corner.
  kit.reinitialise("Fire");
  EXPECT_TRUE(kit.touchArea("Fire").contains({101, 201}));  // 200 x 200 at scale 2
  device.touchDown(2, {101, 201});
  h.frames(1);
  EXPECT_TRUE(kit.buttonDown("Fire"));
  device.touchMove(2, {900, 900});  // sliding off keeps the button held
  h.frames(1);
  EXPECT_TRUE(kit.button("Fire"));
  device.touchUp(2);
  h.frames(1);
  EXPECT_TRUE(kit.buttonUp("Fire"));

  // Unlike setLayout, resetLayout moves the touch area in the same call, with no reinitialise.
  kit.resetLayout("Fire");
  EXPECT_EQ(kit.layout("Fire"), kit.defaultLayout("Fire"));
  EXPECT_FALSE(kit.touchArea("Fire").contains({200, 300}));
  EXPECT_TRUE(kit.touchArea("Fire").contains({500, 100}));
}

TEST(TouchControls, reset_layouts_returns_every_control_to_its_defaults) {
  SimHarness h;
  TouchControls& kit = h.world().system<TouchControls>();
  kit.defineControl("Fire", {{10, 10}, {1, 1}});
  kit.defineControl("Jump", {{20, 20}, {1.5f, 1.5f}});
  kit.setLayout("Fire", {{1, 1}, {2, 2}});
  kit.setLayout("Jump", {{2, 2}, {0.5f, 0.5f}});
  kit.resetLayouts();
  EXPECT_EQ(kit.layout("Fire"), (ControlLayout{{10, 10}, {1, 1}}));
  EXPECT_EQ(kit.layout("Jump"), (ControlLayout{{20, 20}, {1.5f, 1.5f}}));
}

TEST(TouchButton, defines_its_control_from_its_object_and_follows_its_active_state) {
  SimHarness h;
  GameObject& o = h.world().create("FireButton");
  o.transform().setLocalPosition({300, 120, 0});
  o.transform().setLocalScale({1.5f, 1.5f, 1});
  TouchButton* b = nullptr;
  {
    World::BuildScope scope(h.world());
    b = &o.addComponent<TouchButton>();
    // The action names the control, so it is set before the scope closes. The defaults are read
    // straight afterwards, with no frame run in between.
    b->action = "Fire";
  }
  TouchControls& kit = h.world().system<TouchControls>();
  EXPECT_EQ(kit.defaultLayout("Fire"), (ControlLayout{{300, 120}, {1.5f, 1.5f}}));

  kit.press("Fire");
  h.frames(1);
  o.setActive(false);
  h.frames(1);
  EXPECT_TRUE(kit.buttonUp("Fire")) << "hiding a held button lets it go";
  kit.press("Fire");
  h.frames(1);
  EXPECT_FALSE(kit.button("Fire"));

  o.setActive(true);
  o.transform().setLocalPosition({40, 60, 0});
  // The object's present position becomes the control's layout and its touch area together, again
  // without a frame.
  b->reinitialise();
  EXPECT_EQ(kit.layout("Fire").position, Vec2(40, 60));
  EXPECT_TRUE(kit.touchArea("Fire").contains({40, 60}));
}

// Anchored positions count from the canvas centre and touches from the bottom-left corner, so the
// button sits at (960 + 780, 540 - 120) = (1740, 420).
TEST(TouchButton, a_button_on_a_canvas_takes_the_finger_where_it_is_drawn) {
  SimHarness h;
  GameObject& hud = h.world().create("HUD");
  hud.addComponent<Canvas>();
  hud.addComponent<RectTransform>().setSizeDelta({1920, 1080});
  GameObject& o = h.world().create("Fire", &hud.transform());
  o.addComponent<RectTransform>().setAnchoredPosition({780, -120});
  {
    World::BuildScope scope(h.world());
    o.addComponent<TouchButton>().size = {120, 120};
  }
  TouchControls& kit = h.world().system<TouchControls>();
  // The screen's 1920 x 1080 pixels from the bottom-left: the centre is (960, 540).
  EXPECT_EQ(kit.layout("Fire").position, Vec2(1740, 420));
  DeviceInput& device = h.world().system<DeviceInput>();
  device.touchDown(1, {780, -120});
  h.frames(1);
  EXPECT_FALSE(kit.button("Fire")) << "the anchored position is no screen point";
  device.touchUp(1);
  h.frames(1);
  // Half of 120 is 60, so the area covers x 1680 to 1800 and y 360 to 480. This finger is 50 off
  // the centre on both axes and still lands inside.
  device.touchDown(2, {1790, 470});
  h.frames(1);
  EXPECT_TRUE(kit.button("Fire"));
}

}  // namespace
}  // namespace eng::test
