// The result buttons: "Next" before a boss level goes Home with the next
// level offered, "Home" raises the level only when no other leave is under
// way, "DoubleReward" is refused for 30 s after a granted one, and the rate
// panel thanks a low rating and closes.

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"
#include "game/level/hub/GamePlayButtonsHandler.h"
#include "game/menus/UIHandlerV2.h"
#include "game/services/AdDisplayEmptyScene.h"
#include "tests/game/level/waves/WaveLevel.h"

namespace {

using eng::Prefs;
using level_test::WaveLevel;

// Presses the result buttons and follows the chosen level, the screen name and the log while the
// clock moves on. winLevel chooses a level, stores it as the highest cleared in mode 1, builds it,
// kills the soldiers and waits 10.2 s for the hub to report a win, so that the button has a result
// to act on. The reward and rate panel tests need no win and call build(1) themselves.
void winLevel(WaveLevel& t, int level) {
  LevelSelectionHandlerV2::levelSelected = level;
  Prefs::setInt(PrefKeys::maxLevelClearedKey(1), level);
  t.build(1);
  t.kill();
  t.h.seconds(10.2);
  ASSERT_EQ(t.hub->levelResult, AccessibleObjectsHandler::LevelResult::Won);
}

TEST(ResultButtons, next_before_a_boss_level_goes_home_with_the_boss_level_offered) {
  // The levels offered next are 5 and 10.
  for (const int level : {4, 9}) {
    WaveLevel t;
    winLevel(t, level);
    t.hub->GamePlayButtonsHandler(result_buttons::kNext);
    t.h.seconds(2.4);
    EXPECT_EQ(LevelSelectionHandlerV2::levelSelected, level) << "the loading cover waits 2.5 s";
    // The waits add up to 2.6 s, just past the 2.5 s cover, so the level changes between the two
    // checks.
    t.h.seconds(0.2);
    EXPECT_EQ(LevelSelectionHandlerV2::levelSelected, level + 1);
    EXPECT_EQ(UIHandlerV2::_currentScreen, "LEVEL_SELECTION_CLASSIC");
    EXPECT_TRUE(t.hub->unloadingStarted);
    // This log line belongs to the way out through the advert scene, which the next test expects.
    EXPECT_FALSE(t.h.logged("++++Performning Next Functionality+++"));
  }
}

TEST(ResultButtons, next_elsewhere_leaves_through_the_advert_scene_with_the_next_level) {
  WaveLevel t;
  // Level 3 comes next and is no boss level, so Next takes the other route.
  winLevel(t, 2);
  t.hub->GamePlayButtonsHandler(result_buttons::kNext);
  t.h.seconds(2.1);
  EXPECT_TRUE(t.h.logged("++++Performning Next Functionality+++"));
  EXPECT_EQ(LevelSelectionHandlerV2::levelSelected, 3);
  EXPECT_TRUE(AdDisplayEmptyScene::showInterstitial2);
}

TEST(ResultButtons, home_adds_the_level_only_when_no_leave_is_already_under_way) {
  WaveLevel t;
  winLevel(t, 2);
  t.hub->GamePlayButtonsHandler(result_buttons::kHome);
  t.h.seconds(1.0);
  // Pressed one second into Home's leave, before the level has been raised. Home still reaches the
  // main menu, but the level stays 2 and does not become 3.
  t.hub->GamePlayButtonsHandler(result_buttons::kRestart);
  t.h.seconds(2.0);
  EXPECT_EQ(LevelSelectionHandlerV2::levelSelected, 2) << "the restart chose the level";
  EXPECT_EQ(UIHandlerV2::_currentScreen, "MAIN_MENU");
  // Once a leave is under way, presses are ignored.
  t.hub->GamePlayButtonsHandler(result_buttons::kHome);
  EXPECT_TRUE(t.h.logged("5a  levelSelectedInNextCoroutine():"));
}

TEST(ResultButtons, a_double_reward_within_thirty_seconds_of_the_last_is_refused) {
  WaveLevel t;
  t.build(1);
  t.h.seconds(1.0);
  // Stamps the last reward by hand with the present unscaled time, so the 30 s are counted from
  // here.
  t.hub->doubleRewardDelay = eng::World::current().time().unscaledTime;
  t.hub->GamePlayButtonsHandler(result_buttons::kDoubleReward);
  EXPECT_EQ(UIHandlerV2::rewardIndex, 0);
  t.h.seconds(29.0);
  t.hub->GamePlayButtonsHandler(result_buttons::kDoubleReward);
  EXPECT_EQ(UIHandlerV2::rewardIndex, 0);
  // 29.0 + 1.1 gives 30.1 s after the stamp. The refused presses at 0 and 29 s must not renew it,
  // or this one would be refused too.
  t.h.seconds(1.1);
  t.hub->GamePlayButtonsHandler(result_buttons::kDoubleReward);
  EXPECT_EQ(UIHandlerV2::rewardIndex, 5);
}

TEST(ResultButtons, three_stars_thank_and_close_the_rate_panel_and_four_keep_it_with_the_rate_button) {
  WaveLevel t;
  t.build(1);
  eng::World& w = t.world();
  eng::GameObject& panel = w.create("Rate Panel");
  t.hub->uIPanels.rateUSPanel = &panel;
  for (int i = 0; i < 5; ++i) t.hub->stars.emplace_back(&w.create("Star " + std::to_string(i)));
  t.hub->thanksButton = &w.create("Thanks");
  t.hub->rateUSButton = &w.create("Rate");
  // Four stars light indexes 0 to 3, so the star at index 4 ends up inactive.
  t.hub->StarsHandler(4);
  // Longer than the 3 s after which a low rating closes the panel, so no delayed close is pending
  // when three stars are chosen next.
  t.h.seconds(3.5);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(t.hub->rateUSButton->activeSelf());
  EXPECT_FALSE(t.hub->stars[4]->activeSelf());
  t.hub->StarsHandler(3);
  EXPECT_TRUE(t.hub->thanksButton->activeSelf());
  // 2.9 s and then 3.1 s bracket the closing of the panel.
  t.h.seconds(2.9);
  EXPECT_TRUE(panel.activeSelf());
  t.h.seconds(0.2);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(Prefs::getInt(PrefKeys::RateUS), 1);
}

}  // namespace
