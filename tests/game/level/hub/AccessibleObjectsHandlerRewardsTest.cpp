// The hub's rewarded-video results: the dispatch one flag per frame and never
// while an advert shows, the double reward's coins and count-up, the skip to
// the next level or Home, the revive and its give-up, grenades and the health
// bar's colours.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AdsAdopter.h"
#include "game/core/PrefKeys.h"
#include "game/level/hub/HR_CountAnimation.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/UIHandlerV2.h"
#include "tests/game/level/hub/HubFixture.h"

namespace {

using eng::Prefs;
using H = AccessibleObjectsHandler;

TEST(HubRewards, two_pending_rewards_are_applied_on_two_frames_and_never_while_an_advert_shows) {
  hub_test::HubFixture t;
  // The total needs its count animation on the same object before the reward is applied, since the
  // double reward runs the new total through it.
  t.total->text = "6300";
  t.total->gameObject().addComponent<HR_CountAnimation>();
  Prefs::setInt(PrefKeys::Total_HealthKits, 5);
  // Both flags are set at once so that the dispatch has to choose: the health kit goes first and
  // the double reward stays pending.
  H::healthKitReward = H::doubleRewardBool = true;
  AdsAdopter::adDisplaying = true;
  // Three frames behind an advert must keep the rewards waiting, neither applied nor dropped.
  t.h.frames(3);
  EXPECT_TRUE(H::healthKitReward);
  EXPECT_TRUE(H::doubleRewardBool);
  EXPECT_EQ(Prefs::getInt(PrefKeys::Total_HealthKits), 5);

  AdsAdopter::adDisplaying = false;
  t.h.frames(1);
  EXPECT_FALSE(H::healthKitReward);
  EXPECT_TRUE(H::doubleRewardBool) << "the second reward waits for the next frame";
  EXPECT_EQ(Prefs::getInt(PrefKeys::Total_HealthKits), 6);
  EXPECT_EQ(t.kits->text, "6");
  t.h.frames(1);
  EXPECT_FALSE(H::doubleRewardBool);
  EXPECT_TRUE(t.h.logged("doubleReward() invoked"));
}

TEST(HubRewards, a_double_reward_adds_the_level_s_coins_again_and_counts_the_total_up) {
  hub_test::HubFixture t;
  t.total->text = "6300";
  HR_CountAnimation& count = t.total->gameObject().addComponent<HR_CountAnimation>();
  Prefs::setInt(PrefKeys::PlayerCash, 1000);
  H::currentLevelReward = 5000;
  t.hub->cashPicked = 300;
  t.hub->headShotCount = 4;
  t.hub->doubleReward();
  // The 1000 held plus the level's 5000, 300 picked coins and four headshots at 100 each makes
  // 6700.
  EXPECT_EQ(Prefs::getInt(PrefKeys::PlayerCash), 6700);
  t.h.frames(2);
  EXPECT_TRUE(count.actNow);
  t.h.seconds(1.5);
  // The text counts up from the total already shown: 6300 + 5700 = 12000.
  EXPECT_EQ(t.total->text, "12000");
}

TEST(HubRewards, a_total_that_is_not_a_number_reads_as_zero) {
  hub_test::HubFixture t;
  t.total->text = "6,300 coins";
  t.total->gameObject().addComponent<HR_CountAnimation>();
  // With coins and headshots at 0 only the level's reward is left to add, so the total ends at 0 +
  // 5000. Reading the leading 6 as a number would end at 5006 instead.
  t.hub->cashPicked = 0;
  t.hub->headShotCount = 0;
  t.hub->doubleReward();
  t.h.seconds(2.5);
  EXPECT_EQ(t.total->text, "5000");
}

// Puts off the hub's build until a scene is loaded, then counts further loads of that scene and
// records the result buttons run by name.
struct Skip : hub_test::HubFixture {
  std::vector<std::string> buttons;
  int loads = 0;
  Skip() : HubFixture(false) {
    h.world().buildList().add("Map_v2_", [this](eng::World&) { ++loads; });
    h.world().loadScene("Map_v2_");
    h.frames(1);
    // The set-up's own load went through the counter too, so it is cleared before the skip is
    // tested.
    loads = 0;
    build();
    // Records the result buttons the skip runs.
    hub->method("GamePlayButtonsHandler", [this](const eng::Arg& a) { buttons.push_back(eng::argString(a)); });
  }
};

TEST(HubRewards, a_skip_reaches_the_next_level_in_this_scene_or_goes_home_before_a_boss_level) {
  // Level 7 moves on to 8 by loading the scene again. Level 4 selects 5 but goes Home, as 5 is a
  // boss level. Level 60 has no next level, so it stays selected and also goes Home.
  struct Case {
    int level;
    int nextLevel;
    bool home;
  };
  for (const Case& c : {Case{7, 8, false}, Case{4, 5, true}, Case{60, 60, true}}) {
    Skip t;
    LevelSelectionHandlerV2::levelSelected = c.level;
    // The level skipped is the highest unlocked one, so the skip raises the stored value by one,
    // even from 60 to 61.
    Prefs::setInt(PrefKeys::maxLevelClearedKey(1), c.level);
    t.hub->SkipLevelReward();
    t.h.frames(1);
    EXPECT_EQ(LevelSelectionHandlerV2::levelSelected, c.nextLevel) << c.level;
    EXPECT_EQ(Prefs::getInt(PrefKeys::maxLevelClearedKey(1)), c.level + 1) << c.level;
    EXPECT_EQ(t.buttons, c.home ? std::vector<std::string>{"Home"} : std::vector<std::string>{}) << c.level;
    EXPECT_EQ(t.loads, c.home ? 0 : 1) << c.level;
  }
}

TEST(HubRewards, a_skip_below_the_highest_unlocked_level_raises_nothing) {
  Skip t;
  LevelSelectionHandlerV2::levelSelected = 7;
  // The stored 8 is already past level 7, so there is nothing to raise.
  Prefs::setInt(PrefKeys::maxLevelClearedKey(1), 8);
  t.hub->SkipLevelReward();
  EXPECT_EQ(Prefs::getInt(PrefKeys::maxLevelClearedKey(1)), 8);
}

TEST(HubRewards, a_revive_restores_health_and_giving_up_lets_the_player_die) {
  hub_test::HubFixture t;
  t.h.frames(1);
  t.player->hitPoints = 1.0f;
  t.hub->ShowSaveLifeUI(1);
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  EXPECT_TRUE(t.saveLifePanel->activeSelf());
  // Setting the flag stands for a finished video. The next frame picks it up although the time
  // scale is still 0.
  H::lifeSavedBool = true;
  t.h.frames(1);
  EXPECT_FALSE(H::lifeSavedBool);
  EXPECT_FLOAT_EQ(t.player->hitPoints, 100.0f);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_FALSE(t.saveLifePanel->activeSelf());
  EXPECT_TRUE(t.hub->isgamestarted);

  // While a revive video runs, giving up only ends the revive.
  t.hub->ShowSaveLifeUI(1);
  AdsAdopter::revivingPlayer = true;
  t.hub->LetMeDie();
  EXPECT_FALSE(AdsAdopter::revivingPlayer);
  EXPECT_FALSE(t.h.logged("let me die invoked"));
  // The call above used up the reviving flag, so this one goes through to the death: time runs
  // again, the panel closes and the input is off.
  t.hub->LetMeDie();
  EXPECT_TRUE(t.h.logged("let me die invoked"));
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_FALSE(t.saveLifePanel->activeSelf());
  EXPECT_FALSE(t.input->enabled());
}

TEST(HubRewards, granted_grenades_never_lower_what_the_weapon_holds) {
  // Holding 5 keeps 5 and holding 1 rises to 3, and the stored count and the weapon's ammo must
  // agree in both cases.
  for (auto [held, stored] : {std::pair{5, 5}, {1, 3}}) {
    hub_test::HubFixture t;
    t.guns[2]->ammo = held;
    t.hub->showGetGrenadePanel();
    EXPECT_TRUE(t.grenadePanel->activeSelf());
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    t.hub->GrenadeRewardResult(true);
    EXPECT_EQ(Prefs::getInt(PrefKeys::TotalGrenades), stored) << held;
    EXPECT_EQ(t.guns[2]->ammo, stored) << held;
    EXPECT_FALSE(t.grenadePanel->activeSelf());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  }
}

TEST(HubRewards, the_health_kit_button_heals_offers_a_video_without_kits_and_does_nothing_at_full_health) {
  hub_test::HubFixture t;
  Prefs::setInt(PrefKeys::Total_HealthKits, 2);
  t.hub->HealthReviveButton();
  EXPECT_EQ(Prefs::getInt(PrefKeys::Total_HealthKits), 2) << "full health uses no kit";
  t.player->hitPoints = 30.0f;
  t.hub->HealthReviveButton();
  EXPECT_EQ(Prefs::getInt(PrefKeys::Total_HealthKits), 1);
  EXPECT_FLOAT_EQ(t.player->hitPoints, 100.0f);
  Prefs::setInt(PrefKeys::Total_HealthKits, 0);
  // The kit above has just brought the player back to full health, yet the panel opens: having no
  // kits is decided before health is looked at.
  t.hub->HealthReviveButton();
  EXPECT_TRUE(t.healthKitPanel->activeSelf());
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  t.hub->CloseGetHealthPanel();
  EXPECT_FALSE(t.healthKitPanel->activeSelf());
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST(HubRewards, the_health_bar_is_green_above_seven_tenths_orange_down_to_two_tenths_and_red_below) {
  struct Case {
    float health;
    eng::Vec4 colour;
  };
  const eng::Vec4 orange{1, 143.0f / 255.0f, 0, 1};
  // Each threshold belongs to the lower colour: 71 is green but exactly 70 is orange, and 21 is
  // orange but exactly 20 is red.
  for (const Case& c : {Case{71, {0, 1, 0, 1}}, Case{70, orange}, Case{21, orange}, Case{20, {1, 0, 0, 1}}}) {
    hub_test::HubFixture t;
    t.hub->updateHealthBar(c.health);
    EXPECT_FLOAT_EQ(t.healthBar->fillAmount(), c.health / 100.0f) << c.health;
    EXPECT_EQ(t.healthBar->color, c.colour) << c.health;
  }
}

}  // namespace
