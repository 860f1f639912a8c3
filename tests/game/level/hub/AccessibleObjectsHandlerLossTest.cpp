// The hub's loss sequence: the pre-failed panel 2 s after the death fade and
// the failed panel 5 s later on real time, the consolation coins, and the
// skip button locked on the mode's last level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/AdsAdopter.h"
#include "game/core/PrefKeys.h"
#include "game/level/entry/LevelsOrganizer.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "tests/game/level/hub/HubFixture.h"

namespace {

using eng::Prefs;

// Adds the pre-failed panel, the skip button and four stat texts to the hub fixture, and records
// each reported level failure as a level number and mode name.
struct Loss : hub_test::HubFixture {
  eng::GameObject* preFailed = nullptr;
  eng::Button* skip = nullptr;
  std::vector<eng::Text*> stats;
  std::vector<std::pair<int, std::string>> failures;
  Loss() {
    {
      // The block ends this scope before the frame below runs, so the hub has its panel, button
      // and texts before its first frame.
      eng::World::BuildScope scope(h.world());
      preFailed = &h.world().create("Pre Failed Panel");
      preFailed->setActive(false);
      hub->uIPanels.preFailedPanel = preFailed;
      skip = &h.world().create("Skip Level").addComponent<eng::Button>();
      hub->skipLevelButton = skip;
      for (int i = 0; i < 4; ++i) {
        stats.push_back(&h.world().create("Failed Stat " + std::to_string(i)).addComponent<eng::Text>());
        hub->textData.statsTextLevelFailed.emplace_back(stats.back());
      }
    }
    AdsAdopter::firebaseLogLevelFailDel = [this](int level, const std::string& name) { failures.emplace_back(level, name); };
    h.frames(1);
  }
  // The callback is static and captures this, so it has to be cleared before the object it points
  // to is gone.
  ~Loss() { AdsAdopter::firebaseLogLevelFailDel = nullptr; }
};

TEST(HubLoss, the_failed_panel_follows_seven_seconds_of_real_time_after_the_death_fade_and_pays_the_coins_earned) {
  Loss t;
  LevelSelectionHandlerV2::levelSelected = 3;
  t.hub->headShotCount = 3;
  t.hub->cashPicked = 200;
  Prefs::setInt(PrefKeys::PlayerCash, 1000);
  // With game time frozen, the panels can only arrive if the waits count real time.
  eng::Time::setTimeScale(0.0f);
  t.hub->call("preFailedMethod");
  EXPECT_EQ(t.failures, (std::vector<std::pair<int, std::string>>{{3, "classic_mode"}}));
  EXPECT_FALSE(t.input->enabled());
  // The checks bracket both waits: 1.9 s and 2.1 s around the first panel at 2 s, then 6.9 s and
  // 7.3 s around the failed panel at 7 s.
  t.h.seconds(1.9);
  EXPECT_FALSE(t.preFailed->activeSelf());
  t.h.seconds(0.2);
  EXPECT_TRUE(t.preFailed->activeSelf());
  t.h.seconds(4.8);
  EXPECT_EQ(Prefs::getInt(PrefKeys::PlayerCash), 1000) << "no coins before the failed panel";
  t.h.seconds(0.4);
  EXPECT_FALSE(t.preFailed->activeSelf());
  // Three headshots at 100 coins make 300, the picked coins add 200, and the sum of 500 takes the
  // stored cash from 1000 to 1500.
  EXPECT_EQ(t.stats[1]->text, "300");
  EXPECT_EQ(t.stats[2]->text, "200");
  EXPECT_EQ(t.stats[3]->text, "500");
  EXPECT_EQ(Prefs::getInt(PrefKeys::PlayerCash), 1500);
  EXPECT_EQ(AccessibleObjectsHandler::currentLevelReward, 0);
  EXPECT_TRUE(t.skip->interactable);
}

TEST(HubLoss, the_last_level_of_the_mode_cannot_be_skipped) {
  Loss t;
  LevelSelectionHandlerV2::levelSelected = LevelsOrganizer::getTotalNumberOfLevels();
  // Called directly, so neither wait has to run before the button can be checked.
  t.hub->LevelFailed();
  EXPECT_FALSE(t.skip->interactable);
}

}  // namespace
