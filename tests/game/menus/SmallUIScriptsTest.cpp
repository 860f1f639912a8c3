// The small UI components: the sliding button group, the loading texts, the
// delayed button, the whole-panel slide, the pass-through button, the
// gliding frame and the sniper list's clamp.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/PassThroughButton.h"
#include "game/menus/ScrollViewClam.h"
#include "game/menus/SmallUIScripts.h"
#include "game/menus/StickWithItUI.h"
#include "game/menus/UIEditInOut.h"
#include "tests/support/SimHarness.h"

namespace {

// Tests each small component alone, most in a scene of one or a few objects, and moves time
// forward through the harness where the behaviour depends on it. The text picker needs no scene
// and is called directly. The lock, slide and glide tests check a state before and after a wait,
// so their durations belong together with the components' own timing. The clamp reads the static
// selected mode, so its test changes that mode between frames.
TEST(ButtonSlideAnimationController, shows_the_next_entry_every_two_seconds) {
  eng::test::SimHarness h;
  std::vector<eng::GameObject*> entries;
  h.loadScene("Menu", [&](eng::World& w) {
    auto& c = w.create("Slides").addComponent<ButtonSlideAnimationController>();
    for (int i = 0; i < 3; ++i) {
      entries.push_back(&w.create("Entry " + std::to_string(i)));
      c.buttonGroup.push_back(entries.back());
    }
  });
  auto shown = [&] {
    // The first active entry wins and -1 means none is shown, so a group that went blank would
    // appear in the recorded order.
    int s = -1;
    for (int i = 0; i < 3; ++i)
      if (entries[static_cast<size_t>(i)]->activeSelf() && s == -1) s = i;
    return s;
  };
  std::vector<int> order;
  // The small offset moves each later reading just past a two-second switch and not onto it, where
  // one frame more or less would change the answer.
  h.seconds(0.05);  // past the start frame
  for (int step = 0; step < 4; ++step) {
    h.seconds(2.0);
    order.push_back(shown());
  }
  // Entry 0 is showing at first, so the first switch gives 1; after 2 the group wraps round to 0.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1}));
}

TEST(RandomTextChanger, a_value_at_a_bound_shows_the_next_text) {
  RandomTextChanger c;
  c.str1 = "a";
  c.str2 = "b";
  c.str3 = "c";
  c.str1Value = 0.3f;
  c.str2Value = 0.7f;
  EXPECT_EQ(c.textFor(0.29f), "a");
  // Each bound belongs to the text after it: 0.29 is below 0.3 and gives the first text, 0.3
  // itself the second, and 0.7 the third.
  EXPECT_EQ(c.textFor(0.3f), "b");
  EXPECT_EQ(c.textFor(0.7f), "c");
}

TEST(ButtonInteractableDelayToggle, a_second_showing_restarts_the_lock) {
  eng::test::SimHarness h;
  eng::Button* b = nullptr;
  h.loadScene("Menu", [&](eng::World& w) {
    eng::GameObject& o = w.create("Button");
    b = &o.addComponent<eng::Button>();
    o.addComponent<ButtonInteractableDelayToggle>();
  });
  EXPECT_FALSE(b->interactable);
  h.seconds(1.0);
  // Hiding and showing again one second in must start the 1.5 s lock afresh. At the next check 2.0
  // s have passed since the first showing but only 1.0 s since this one; 0.6 s more makes 1.6 s
  // and the lock is over.
  b->gameObject().setActive(false);
  b->gameObject().setActive(true);
  h.seconds(1.0);
  EXPECT_FALSE(b->interactable) << "1.5 s from the second showing";
  h.seconds(0.6);
  EXPECT_TRUE(b->interactable);
}

TEST(UIEditInOutForWholePanel, fires_its_own_in_event_before_and_after_its_elements_move) {
  eng::test::SimHarness h;
  UIEditInOutForWholePanel* panel = nullptr;
  UIEditInOut* element = nullptr;
  h.loadScene("Menu", [&](eng::World& w) {
    eng::GameObject& p = w.create("Panel");
    p.addComponent<eng::RectTransform>();
    panel = &p.addComponent<UIEditInOutForWholePanel>();
    eng::GameObject& e = w.create("Element", &p.transform());
    e.addComponent<eng::RectTransform>();
    element = &e.addComponent<UIEditInOut>();
    element->bringInValue = {10, 20};
    panel->allElements.push_back(element);
  });
  std::vector<eng::Vec2> seen;
  // Recording the element's position at each call shows when the event fires relative to the move,
  // which a plain call count could not.
  panel->extraEventIn.addListener([&] {
    seen.push_back(element->gameObject().getComponent<eng::RectTransform>()->anchoredPosition());
  });
  panel->bringIn();
  // No frame runs after bringIn(), so both calls and the move between them happen inside it.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], eng::Vec2(0, 0));
  EXPECT_EQ(seen[1], eng::Vec2(10, 20));
}

TEST(PassThroughButton, clicks_when_not_interactable_and_never_takes_the_selection) {
  eng::test::SimHarness h;
  PassThroughButton* b = nullptr;
  int clicks = 0;
  h.loadScene("Menu", [&](eng::World& w) { b = &w.create("Pass").addComponent<PassThroughButton>(); });
  b->interactable = false;
  b->onClick.addListener([&] { ++clicks; });
  // The button was made non-interactable above, yet the click must report success and run its
  // listener once.
  EXPECT_EQ(b->click(), eng::ClickStatus::Clicked);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(h.world().system<eng::UiSystem>().selected(), nullptr);
}

TEST(StickWithItUI, a_child_frame_glides_into_its_new_button_and_ends_at_its_centre) {
  eng::test::SimHarness h;
  StickWithItUI* frame = nullptr;
  eng::Transform* target = nullptr;
  h.loadScene("Menu", [&](eng::World& w) {
    target = &w.create("Button B").transform();
    target->setPosition({300, 0, 0});
    // The label gives the button a child already, so finding the frame at index 0 shows that it
    // was put in front and not appended.
    w.create("Label", target);
    frame = &w.create("Frame").addComponent<StickWithItUI>();
    frame->setChild = true;
  });
  frame->setTarget(target);
  // Becoming a child must not make the frame jump: it stays at the world origin, 300 units from
  // the button, and the glide then brings its local position to zero.
  EXPECT_EQ(frame->transform().position(), eng::Vec3(0)) << "its world position stays at the switch";
  EXPECT_EQ(target->child(0), &frame->transform()) << "drawn behind the button's other children";
  h.seconds(0.5);
  EXPECT_EQ(frame->transform().localPosition(), eng::Vec3(0));
  EXPECT_EQ(frame->transform().position(), eng::Vec3(300, 0, 0));
}

TEST(ScrollViewClam, keeps_the_sniper_list_inside_its_bounds_only_in_sniper_mode) {
  eng::test::SimHarness h;
  eng::RectTransform* rt = nullptr;
  h.loadScene("Menu", [&](eng::World& w) {
    eng::GameObject& o = w.create("Sniper List");
    rt = &o.addComponent<eng::RectTransform>();
    auto& clamp = o.addComponent<ScrollViewClam>();
    clamp.minX = -2000;
    clamp.maxX = 0;
  });
  rt->transform().setLocalPosition({-2500, 7, 0});
  h.frames(1);
  EXPECT_EQ(rt->transform().localPosition().x, -2500) << "classic mode: untouched";
  LevelSelectionHandlerV2::modeSelected = 3;
  h.frames(1);
  // Only x is limited: -2500 is raised to the lower bound -2000, while y keeps its 7.
  EXPECT_EQ(rt->transform().localPosition(), eng::Vec3(-2000, 7, 0));
}

}  // namespace
