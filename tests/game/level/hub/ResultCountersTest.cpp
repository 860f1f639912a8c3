// The result panels' counters and stars: the count-up on real time that
// holds while an advert shows, the simpler count on game time, the stars one
// after another, the onboarding button row and the grenade count.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/core/AdsAdopter.h"
#include "game/core/PrefKeys.h"
#include "game/level/hub/HR_CountAnimation.h"
#include "game/level/hub/LevelCompleteHandler.h"
#include "game/level/hub/SetGrenades.h"
#include "game/level/hub/SetNextButtonPos.h"
#include "game/level/hub/StarsManager.h"
#include "tests/support/SimHarness.h"

namespace {

using eng::Prefs;

// The text and the count share one object: a test writes the goal into the text, and
// restartCounter without an argument takes it from there.
struct Counter {
  eng::test::SimHarness h;
  eng::Text* text = nullptr;
  HR_CountAnimation* count = nullptr;
  Counter() {
    eng::World::BuildScope scope(h.world());
    eng::GameObject& o = h.world().create("Total");
    text = &o.addComponent<eng::Text>();
    count = &o.addComponent<HR_CountAnimation>();
    h.frames(1);
  }
};

TEST(HR_CountAnimation, a_count_up_to_5500_takes_two_seconds_of_real_time_even_at_time_scale_zero) {
  Counter t;
  t.text->text = "5500";
  // Game time stands still from here, so whatever progress the count makes comes from real time.
  eng::Time::setTimeScale(0.0f);
  t.count->restartCounter();
  t.h.seconds(1.0);
  const float halfway = HR_CountAnimation::numberIn(t.text->text);
  // One of two seconds gives 5500 / 2 = 2750; the tolerance of 100 is about 0.04 s of counting.
  EXPECT_NEAR(halfway, 2750.0f, 100.0f);
  t.h.seconds(0.9);
  EXPECT_FALSE(t.count->endedAnimation);
  // 1.0 + 0.9 + 0.2 = 2.1 s, just past the end; the check before it, at 1.9 s, was just short of
  // it.
  t.h.seconds(0.2);
  EXPECT_TRUE(t.count->endedAnimation);
  EXPECT_EQ(t.text->text, "5500");
  EXPECT_FALSE(t.count->enabled());
}

TEST(HR_CountAnimation, the_count_holds_still_while_an_advert_is_on_screen) {
  Counter t;
  t.text->text = "5500";
  t.count->restartCounter();
  t.h.seconds(0.5);
  const std::string shown = t.text->text;
  AdsAdopter::adDisplaying = true;
  t.h.seconds(3.0);
  EXPECT_EQ(t.text->text, shown);
  AdsAdopter::adDisplaying = false;
  // Only the time without the advert counts: 0.5 + 1.6 = 2.1 s. Had the 3 s of the advert counted,
  // the text would have reached 5500 before the check above.
  t.h.seconds(1.6);
  EXPECT_EQ(t.text->text, "5500");
}

TEST(HR_CountAnimation, a_goal_below_the_shown_number_is_shown_at_once) {
  Counter t;
  t.text->text = "900";
  t.count->restartCounter(400);
  t.h.frames(1);
  EXPECT_EQ(t.text->text, "400");
  EXPECT_TRUE(t.count->endedAnimation);
}

TEST(HR_CountAnimation, a_text_that_is_not_a_number_reads_as_zero) {
  // The whole text has to be a finite number: "12 coins" is not read as 12, and an overflowing or
  // "nan" text gives 0 instead of a value no count could reach.
  for (const char* bad : {"", "abc", "12 coins", "1e99999", "nan"}) EXPECT_EQ(HR_CountAnimation::numberIn(bad), 0.0f) << bad;
  EXPECT_EQ(HR_CountAnimation::numberIn(" 6300 "), 6300.0f);
}

TEST(LevelCompleteHandler, a_new_number_is_reached_in_two_thirds_of_a_second_of_game_time) {
  eng::test::SimHarness h;
  eng::Text* shown = nullptr;
  LevelCompleteHandler* counter = nullptr;
  {
    eng::World::BuildScope scope(h.world());
    eng::GameObject& o = h.world().create("Coins");
    shown = &o.addComponent<eng::Text>();
    counter = &o.addComponent<LevelCompleteHandler>();
  }
  eng::Text& text = *shown;
  LevelCompleteHandler& count = *counter;
  h.frames(1);
  count.SetNumber(300);
  // Two thirds of a second lie between the two checks, at 0.5 s and 0.7 s.
  h.seconds(0.5);
  EXPECT_LT(count.currentNumber, 300.0f);
  h.seconds(0.2);
  EXPECT_FLOAT_EQ(count.currentNumber, 300.0f);
  EXPECT_EQ(text.text, "300");
  // The argument is a signed difference, so the goal becomes 300 - 100 = 200 and this counter runs
  // downwards too.
  count.AddNumber(-100);
  h.seconds(0.7);
  EXPECT_EQ(text.text, "200");
}

struct Stars {
  eng::test::SimHarness h;
  StarsManager* stars = nullptr;
  eng::GameObject* star[3] = {};
  // The stars are created active, so a count of one right after the routine starts also shows that
  // the other two were hidden.
  Stars() {
    eng::World::BuildScope scope(h.world());
    stars = &h.world().create("Stars").addComponent<StarsManager>();
    for (int i = 0; i < 3; ++i) star[i] = &h.world().create("Star " + std::to_string(i + 1));
    stars->star1 = star[0];
    stars->star2 = star[1];
    stars->star3 = star[2];
    h.frames(1);
  }
  int shown() const { return star[0]->activeSelf() + star[1]->activeSelf() + star[2]->activeSelf(); }
};

TEST(StarsManager, stars_show_half_a_second_apart_and_any_other_count_shows_three) {
  // Pairs of the number asked for and the number finally shown; 0 and 5 lie outside 1 to 3 and
  // give three stars.
  for (auto [asked, shown] : {std::pair{1, 1}, {2, 2}, {3, 3}, {5, 3}, {0, 3}}) {
    Stars t;
    eng::Time::setTimeScale(0.0f);
    t.stars->startRoutine(t.stars->stars(asked));
    // No frame has run yet: the routine shows its first star as soon as it is started, before its
    // first wait.
    EXPECT_EQ(t.shown(), 1) << asked;
    t.h.seconds(0.55);
    // At 0.55 s the second star is due, unless only one was asked for: min(1, 2) = 1. The third
    // follows by 1.05 s.
    EXPECT_EQ(t.shown(), std::min(shown, 2)) << asked;
    t.h.seconds(0.5);
    EXPECT_EQ(t.shown(), shown) << asked;
  }
}

TEST(StarsManager, a_new_manager_replaces_the_one_before_it) {
  Stars t;
  // A handle turns false once its object is destroyed, whereas the raw pointer in the fixture
  // would dangle.
  const eng::Handle<StarsManager> first(t.stars);
  StarsManager* second = nullptr;
  {
    eng::World::BuildScope scope(t.h.world());
    second = &t.h.world().create("Stars 2").addComponent<StarsManager>();
  }
  t.h.frames(2);
  EXPECT_EQ(StarsManager::Instance.get(), second);
  EXPECT_FALSE(first) << "the old one is gone";
}

TEST(SetNextButtonPos, the_first_three_completions_show_the_large_next_button_alone) {
  eng::test::SimHarness h;
  for (int completion = 1; completion <= 4; ++completion) {
    // Held in an optional so that the scope can be closed before the frame runs while the
    // references made inside it stay in use.
    std::optional<eng::World::BuildScope> scope(std::in_place, h.world());
    eng::GameObject& panel = h.world().create("Complete Panel");
    // The panel stays inactive until its buttons are assigned, so the layout does not run on empty
    // fields.
    panel.setActive(false);
    SetNextButtonPos& layout = panel.addComponent<SetNextButtonPos>();
    eng::GameObject& next = h.world().create("Next", &panel.transform());
    eng::GameObject& large = h.world().create("Next Large", &panel.transform());
    eng::GameObject& restart = h.world().create("Restart", &panel.transform());
    large.setActive(false);
    restart.transform().setLocalPosition({-300, -200, 0});
    layout.nextButton = &next;
    layout.nextButtonLarge = &large;
    layout.restartButton = &restart;
    panel.setActive(true);
    scope.reset();
    h.frames(1);
    const bool onboarding = completion <= 3;
    // The stored count stops at 3, giving 1, 2, 3, 3 over the four rounds. It carries over because
    // the harness lives outside the loop.
    EXPECT_EQ(Prefs::getInt(PrefKeys::LevelCountForNextButton, 0), std::min(completion, 3)) << completion;
    EXPECT_EQ(large.activeSelf(), onboarding) << completion;
    EXPECT_EQ(next.activeSelf(), !onboarding) << completion;
    EXPECT_EQ(restart.activeSelf(), !onboarding) << completion;
    if (onboarding) {
      // The ordinary next button takes the restart button's place even though it is hidden in
      // these rounds.
      EXPECT_EQ(next.transform().localPosition(), restart.transform().localPosition());
    }
    h.world().destroy(&panel);
    h.frames(1);
  }
}

TEST(SetGrenades, the_stored_grenades_show_when_it_starts) {
  eng::test::SimHarness h;
  // Stored before the component exists, since the number is read when it starts.
  Prefs::setInt(PrefKeys::TotalGrenades, 4);
  SetGrenades* grenades = nullptr;
  {
    eng::World::BuildScope scope(h.world());
    eng::GameObject& o = h.world().create("Grenades");
    grenades = &o.addComponent<SetGrenades>();
    grenades->grenadeText = &o.addComponent<eng::Text>();
  }
  h.frames(1);
  EXPECT_EQ(grenades->grenadeText->text, "4");
}

}  // namespace
