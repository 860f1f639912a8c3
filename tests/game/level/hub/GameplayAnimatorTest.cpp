// The panel animator: the pause panel slides in on real time while the game
// stands still, the pause toggle and button locks, the result panel's
// count-up, and the extra icons that pop in one by one.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/hub/GameplayAnimator.h"
#include "game/level/hub/HR_CountAnimation.h"
#include "tests/game/level/hub/LevelStatics.h"
#include "tests/support/SimHarness.h"

namespace {

// Plays the panel animations on a small hand-built panel and reads positions, alpha and button
// states between steps of the harness clock. PauseAnimateIN switches the content on and slides it
// to x = 0; PauseAnimateOUT restores the time scale and takes the content away.
// Failed_Complete_AnimateIN and ShowExtraUI decide when the result buttons become live. Pausing
// also locks the hub's canUseEscapePause, so a hub is created in the same world, though no field
// here links it to the panel.
struct Panel {
  eng::test::SimHarness h;
  GameplayAnimator* panel = nullptr;
  eng::GameObject* content = nullptr;
  eng::RectTransform* body = nullptr;
  eng::Image* dark = nullptr;
  eng::Button* pause = nullptr;
  eng::Button* button = nullptr;
  AccessibleObjectsHandler* hub = nullptr;

  Panel() {
    // The reset comes before the hub is created, because a hub publishes itself in a static when
    // it becomes active.
    level_test::resetLevelStatics();
    eng::World& w = h.world();
    eng::World::BuildScope scope(w);
    hub = &w.create("Level Hub").addComponent<AccessibleObjectsHandler>();
    eng::GameObject& holder = w.create("Panel");
    panel = &holder.addComponent<GameplayAnimator>();
    content = &w.create("Content", &holder.transform());
    // Only the content is switched off; the holder with the animator stays active. A test can then
    // see the content being turned on by the animation.
    content->setActive(false);
    panel->parent = content;
    dark = &w.create("Background", &content->transform()).addComponent<eng::Image>();
    dark->setAlpha(0.0f);
    panel->bg = dark;
    eng::RectTransform& strip = w.create("Strip", &content->transform()).addComponent<eng::RectTransform>();
    strip.setAnchoredPosition({2600, 0});
    panel->bgRect = &strip;
    body = &w.create("Body", &content->transform()).addComponent<eng::RectTransform>();
    // The body starts far to the right, and its slide ends at x = 0. A positive x therefore means
    // that it is still on its way.
    body->setAnchoredPosition({2433, 0});
    panel->uiPanel = body;
    pause = &w.create("Pause").addComponent<eng::Button>();
    panel->pauseButton = pause;
    button = &w.create("Next", &body->gameObject().transform()).addComponent<eng::Button>();
    // Locked from the start, so a live button later must have been released by the panel.
    button->interactable = false;
    panel->fail_CompleteButtons = {button};
    h.frames(1);
  }
  ~Panel() { level_test::resetLevelStatics(); }

  void addIcons(int n) {
    eng::World::BuildScope scope(h.world());
    for (int i = 0; i < n; ++i) {
      eng::GameObject& o = h.world().create("Icon " + std::to_string(i), &content->transform());
      o.setActive(false);
      eng::RectTransform& r = o.addComponent<eng::RectTransform>();
      // Icons begin inactive and at zero scale, so both the activation and the growth of a pop-in
      // can be seen.
      r.transform().setLocalScale({0, 0, 0});
      // Both lists are filled in the same order and must stay in step: entry i of each belongs to
      // the same icon.
      panel->iconObject.emplace_back(&o);
      panel->icon.emplace_back(&r);
    }
  }
};

TEST(GameplayAnimator, the_pause_panel_slides_in_within_six_tenths_of_a_second_of_real_time_at_time_scale_zero) {
  Panel t;
  // With the game clock stopped, a slide driven by scaled time would never move. The harness still
  // moves real time on.
  eng::Time::setTimeScale(0.0f);
  t.panel->PauseAnimateIN();
  EXPECT_TRUE(t.content->activeSelf());
  // At 0.5 s the body is still sliding, and at 0.65 s it rests exactly at 0, which brackets the
  // six tenths.
  t.h.seconds(0.5);
  EXPECT_GT(t.body->anchoredPosition().x, 0.0f);
  t.h.seconds(0.15);
  EXPECT_FLOAT_EQ(t.body->anchoredPosition().x, 0.0f);
  EXPECT_NEAR(t.dark->alpha(), 0.7f, 1e-4);
}

TEST(GameplayAnimator, pausing_is_locked_for_seven_tenths_of_a_second_and_the_pause_button_for_one) {
  Panel t;
  // Set to true by hand, so the false that follows is the lock and not a starting value.
  t.hub->canUseEscapePause = true;
  t.panel->PauseAnimateIN();
  EXPECT_FALSE(t.hub->canUseEscapePause);
  // The lock still holds at 0.65 s and has been lifted at 0.75 s.
  t.h.seconds(0.65);
  EXPECT_FALSE(t.hub->canUseEscapePause);
  t.h.seconds(0.1);
  EXPECT_TRUE(t.hub->canUseEscapePause);

  t.panel->PauseAnimateOUT();
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_FALSE(t.pause->interactable);
  // Still locked at 0.9 s and live at 1.05 s. The content is already off at the first check, so
  // the button lock outlasts the slide.
  t.h.seconds(0.9);
  EXPECT_FALSE(t.pause->interactable);
  EXPECT_FALSE(t.content->activeSelf()) << "the panel is gone once it has slid out";
  t.h.seconds(0.15);
  EXPECT_TRUE(t.pause->interactable);
}

TEST(GameplayAnimator, a_result_panel_makes_its_buttons_live_and_counts_its_total_up) {
  Panel t;
  eng::Text* totalText = nullptr;
  {
    // The inner block closes this scope before the animation starts, so the total is in place when
    // the panel looks for something to count.
    eng::World::BuildScope scope(t.h.world());
    eng::GameObject& totalObject = t.h.world().create("Total", &t.body->gameObject().transform());
    totalText = &totalObject.addComponent<eng::Text>();
    // The text itself carries the target: the count must run below 5500 and end on the same
    // string.
    totalText->text = "5500";
    totalObject.addComponent<HR_CountAnimation>();
  }
  eng::Text& total = *totalText;
  t.panel->Failed_Complete_AnimateIN();
  EXPECT_TRUE(t.button->interactable);
  EXPECT_TRUE(t.h.logged("failed complete animate in invoked"));
  t.h.seconds(0.5);
  EXPECT_TRUE(t.h.logged("pre animatePanelAndPopup()"));
  EXPECT_LT(HR_CountAnimation::numberIn(total.text), 5500.0f) << "counting up from 0";
  // At 2.7 s in all, the count has ended and the body has come to rest.
  t.h.seconds(2.2);
  EXPECT_EQ(total.text, "5500");
  EXPECT_FLOAT_EQ(t.body->anchoredPosition().x, 0.0f);
}

TEST(GameplayAnimator, extra_icons_pop_in_one_by_one_and_the_chain_stops_at_the_last_icon) {
  // Four icons and two run the same chain, so the end must follow the list's length and not a
  // fixed number.
  for (int icons : {4, 2}) {
    Panel t;
    t.addIcons(icons);
    t.panel->ShowExtraUI(0);
    EXPECT_FALSE(t.button->interactable) << icons;
    t.h.seconds(0.4);
    EXPECT_TRUE(t.panel->iconObject[1]->activeSelf()) << icons;
    // The wait grows with the list: 1.6 s more for four icons, 0.8 s for two. By then every icon
    // rests at scale 0.9, not 1.
    t.h.seconds(0.4 * icons);
    for (int i = 0; i < icons; ++i)
      EXPECT_NEAR(t.panel->icon[static_cast<size_t>(i)]->transform().localScale().x, 0.9f, 1e-4) << icons << " " << i;
    EXPECT_TRUE(t.button->interactable) << icons << ": the buttons come alive after the last icon";
  }
}

TEST(GameplayAnimator, a_panel_with_a_single_extra_icon_makes_its_buttons_live_at_once) {
  Panel t;
  t.addIcons(1);
  // No time passes before the check, so with nothing further to pop in the buttons must be
  // released within the call.
  t.panel->ShowExtraUI(0);
  EXPECT_TRUE(t.button->interactable);
}

}  // namespace
