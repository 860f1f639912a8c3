// The kill report and the level's end: the last kill starts the win, which
// unlocks the next level, raises the player level every fifth unlock, moves
// the gift-gun plan on and pays the level's coins; a loss pays only the
// headshots and picked coins. A level ends once, and both sequences wait in
// real time.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"
#include "game/level/hub/giftGunsProgress.h"
#include "game/level/tdm/TDMManager.h"
#include "game/level/tdm/TDMPlayerInfo.h"
#include "tests/game/level/waves/WaveLevel.h"

namespace {

using eng::Prefs;
using level_test::WaveLevel;
using Result = AccessibleObjectsHandler::LevelResult;

// The key under which these tests seed and read the highest unlocked level.
const std::string kUnlock = PrefKeys::maxLevelClearedKey(1);

/// The win's panels: 7.5 s to the complete panel, 10 s with the gift-gun
/// progress between.
constexpr double kWinWithProgress = 10.2;

/// Kills every soldier (the first `headShots` by headshots), then waits for
/// the complete panel's coins.
void win(WaveLevel& t, int headShots = 0) {
  // The bound is totalSoldiers, so build() must have run first. Headshots come first: win(t, 3) on
  // a level of three makes every kill a headshot, and the default of 0 makes none.
  for (int k = 0; k < t.hub->totalSoldiers; ++k) t.kill(k < headShots);
  // 10.2 s is just past the longer route of 10 s, so it also covers a win without the gift-gun
  // progress, which needs 7.5 s.
  t.h.seconds(kWinWithProgress);
}

// With every gun of the plan owned there is no gift left to progress towards, so a win takes the
// shorter route to its complete panel.
void ownEveryGiftGun() {
  for (const giftGunsProgress::Gift& g : giftGunsProgress::kPlan) Prefs::setString(g.gun, "Purchased");
}

TEST(KillReport, a_level_of_one_soldier_completes_at_the_first_kill) {
  WaveLevel t;
  LevelSelectionHandlerV2::levelSelected = 1;
  t.build(1);
  t.kill();
  EXPECT_EQ(t.kills->text, "1/1");
  EXPECT_TRUE(t.h.logged("pre precompleteCoroutine()"));
  // The end has two stages: levelEndStarted is set by the last kill, while levelResult becomes Won
  // only once the panels have been waited for.
  EXPECT_TRUE(t.hub->levelEndStarted);
  t.h.seconds(kWinWithProgress);
  EXPECT_EQ(t.hub->levelResult, Result::Won);
}

TEST(KillReport, a_melee_kill_counts_but_is_never_a_headshot) {
  WaveLevel t;
  t.build(3);
  // A melee sound on the gun in hand makes the hub treat the kill as a melee one, so the headshot
  // flag passed in is dropped. With an empty clip again, the same call counts as a headshot.
  t.gun->meleeSnd = eng::AudioClip("knife swing", 0.3f);
  t.kill(true);
  EXPECT_EQ(t.hub->aiDeathCount, 1);
  EXPECT_EQ(t.hub->headShotCount, 0);
  t.gun->meleeSnd = eng::AudioClip();
  t.kill(true);
  EXPECT_EQ(t.hub->headShotCount, 1);
  EXPECT_EQ(t.kills->text, "2/3");
}

TEST(KillReport, the_nineteenth_kill_of_a_run_and_every_twentieth_after_raise_the_player_level) {
  Prefs::setInt(PrefKeys::playerLevelPref, 3);
  for (int kill = 1; kill <= 59; ++kill) {
    AccessibleObjectsHandler::increaseDeathCount();
    // Each comparison adds 0 or 1, so the expected level steps up at kills 19, 39 and 59: kill 38
    // gives 3 + 1 = 4 and kill 39 gives 3 + 1 + 1 = 5.
    const int expected = 3 + (kill >= 19) + (kill >= 39) + (kill >= 59);
    EXPECT_EQ(Prefs::getInt(PrefKeys::playerLevelPref), expected) << "kill " << kill;
  }
}

TEST(LevelComplete, winning_the_highest_level_unlocks_the_next_and_every_fifth_unlock_raises_the_player_level) {
  // The cases in turn: winning level 4 as the highest stores 5, a fifth unlock, so the player
  // level goes from 2 to 3; level 3 stores 4 with no rise; level 1 with nothing stored stores 1;
  // and level 2 with 7 unlocked is a replay, which moves neither the unlock nor the gift counter.
  struct Case {
    int level, unlocked, storedAfter, playerLevelAfter, giftAfter;
  };
  // Player level 2 and gift counter 0 before each win.
  for (const Case c : {Case{4, 4, 5, 3, 1}, Case{3, 3, 4, 2, 1}, Case{1, 0, 1, 2, 1}, Case{2, 7, 7, 2, 0}}) {
    WaveLevel t;
    LevelSelectionHandlerV2::levelSelected = c.level;
    Prefs::setInt(PrefKeys::playerLevelPref, 2);
    // An unlocked value of 0 leaves the key unset, which covers a player who has not cleared a
    // level yet.
    if (c.unlocked) Prefs::setInt(kUnlock, c.unlocked);
    Prefs::setInt(PrefKeys::PlayerCash, 100);
    AccessibleObjectsHandler::currentLevelReward = 700;
    t.build(2);
    win(t);
    EXPECT_EQ(Prefs::getInt(kUnlock), c.storedAfter) << "level " << c.level;
    EXPECT_EQ(Prefs::getInt(PrefKeys::playerLevelPref), c.playerLevelAfter) << "level " << c.level;
    EXPECT_EQ(Prefs::getInt(PrefKeys::clearedLvlCounterForGiftProgPref), c.giftAfter) << "level " << c.level;
    // The 100 coins held plus the reward of 700, with no headshots to add; the replay case expects
    // the same sum.
    EXPECT_EQ(Prefs::getInt(PrefKeys::PlayerCash), 800) << "a replay pays too";
  }
}

TEST(LevelComplete, headshots_and_picked_coins_pay_with_the_reward_on_a_win_and_without_it_on_a_loss) {
  {
    WaveLevel t;
    LevelSelectionHandlerV2::levelSelected = 2;
    AccessibleObjectsHandler::currentLevelReward = 5000;
    t.build(3);
    t.hub->cashPicked = 200;
    win(t, 3);
    // Three headshots give 300, the reward of 5000 and the 200 picked coins share one line as
    // 5200, and the total is 5500.
    EXPECT_EQ(t.stats[1]->text, "300");
    EXPECT_EQ(t.stats[2]->text, "5200");
    EXPECT_EQ(t.stats[3]->text, "5500");
    EXPECT_EQ(Prefs::getInt(PrefKeys::PlayerCash), 5500);
  }
  {
    WaveLevel t;
    LevelSelectionHandlerV2::levelSelected = 2;
    AccessibleObjectsHandler::currentLevelReward = 5000;
    // Five soldiers for three kills, so the level is still open when the loss starts.
    t.build(5);
    t.hub->cashPicked = 200;
    for (int k = 0; k < 3; ++k) t.kill(true);
    t.hub->preFailedMethod();
    t.h.seconds(7.5);
    EXPECT_EQ(t.failedStats[1]->text, "300");
    EXPECT_EQ(t.failedStats[2]->text, "200");
    EXPECT_EQ(t.failedStats[3]->text, "500");
    // 500 and not 6000: the 5000 reward is left out of a loss, and the 5500 paid in the block
    // above does not carry over into this new level.
    EXPECT_EQ(Prefs::getInt(PrefKeys::PlayerCash), 500);
    EXPECT_EQ(t.hub->levelResult, Result::Lost);
    EXPECT_EQ(AccessibleObjectsHandler::currentLevelReward, 0);
  }
}

TEST(LevelComplete, a_level_ends_once_and_a_second_start_pays_nothing) {
  WaveLevel t;
  LevelSelectionHandlerV2::levelSelected = 3;
  AccessibleObjectsHandler::currentLevelReward = 1000;
  t.build(1);
  t.kill();
  // The kill above has already started the win. A second win, a loss and one more kill follow, and
  // each must be turned away without paying.
  t.hub->startRoutine(t.hub->preCompleteCoroutine(), "preCompleteCoroutine");
  t.hub->preFailedMethod();
  t.kill();
  // Longer than either sequence, 10 s for the win and 7 s for the loss, so a second payment would
  // have had time to land.
  t.h.seconds(12.0);
  EXPECT_EQ(Prefs::getInt(PrefKeys::PlayerCash), 1000);
  // An unlock goes one step up from the stored value and does not follow the level played: nothing
  // was stored, so winning level 3 stores 1.
  EXPECT_EQ(Prefs::getInt(kUnlock), 1) << "one unlock";
  EXPECT_TRUE(t.h.logged("level complete ignored: the level has already ended"));
  EXPECT_TRUE(t.h.logged("level failed ignored: the level has already ended"));
  EXPECT_EQ(t.hub->levelResult, Result::Won);
}

TEST(LevelComplete, both_sequences_run_while_the_game_is_paused) {
  {
    WaveLevel t;
    LevelSelectionHandlerV2::levelSelected = 1;
    AccessibleObjectsHandler::currentLevelReward = 500;
    // Owning the guns removes the progress panel from the sequence, so the complete panel comes at
    // 7.5 s instead of 10 s.
    ownEveryGiftGun();
    t.build(1);
    t.world().setTimeScale(0.0f);
    t.kill();
    // The checks at 7.4 s and 7.7 s sit either side of the 7.5 s mark, with the time scale at 0
    // all the while.
    t.h.seconds(7.4);
    EXPECT_FALSE(t.hub->shouldShowRewardProgress) << "every gift gun is owned";
    EXPECT_EQ(t.hub->levelResult, Result::None) << "the complete panel comes 7.5 s after the last kill";
    t.h.seconds(0.3);
    EXPECT_EQ(t.hub->levelResult, Result::Won);
    EXPECT_EQ(Prefs::getInt(PrefKeys::PlayerCash), 500);
  }
  {
    WaveLevel t;
    t.build(2);
    t.world().setTimeScale(0.0f);
    t.hub->preFailedMethod();
    t.h.seconds(7.2);
    EXPECT_EQ(t.hub->levelResult, Result::Lost);
  }
}

TEST(GiftGuns, the_four_stages_grant_their_guns_at_counters_two_five_seven_and_ten) {
  struct Case {
    int counterBefore;
    const char* gun;
    int gunIndex;
  };
  for (const Case c : {Case{1, "Kriss Vector", 4}, Case{4, "AK47", 2}, Case{6, "M64", 6}, Case{9, "MP6", 7}}) {
    WaveLevel t;
    LevelSelectionHandlerV2::levelSelected = 8;
    // The level played equals the highest unlocked one, which is what lets the win move the gift
    // counter.
    Prefs::setInt(kUnlock, 8);
    Prefs::setInt(PrefKeys::clearedLvlCounterForGiftProgPref, c.counterBefore);
    // The earlier stages' guns are owned, so no stage is skipped.
    for (const giftGunsProgress::Gift& g : giftGunsProgress::kPlan)
      if (g.lastCounter <= c.counterBefore) Prefs::setString(g.gun, "Purchased");
    t.build(1);
    t.kill();
    // Checked straight after the kill with no wait, so the counter, the gun and the selection are
    // all stored when the win starts, not when its panels show.
    EXPECT_EQ(Prefs::getInt(PrefKeys::clearedLvlCounterForGiftProgPref), c.counterBefore + 1);
    EXPECT_EQ(Prefs::getString(c.gun), "Purchased") << c.gun;
    // The granted gun also becomes the last selected one.
    EXPECT_EQ(Prefs::getInt(PrefKeys::LastSelectedGun), c.gunIndex) << c.gun;
    EXPECT_TRUE(t.hub->shouldShowRewardProgress) << c.gun;
  }
}

TEST(GiftGuns, owned_stages_are_skipped_and_an_old_level_moves_no_counter) {
  {
    WaveLevel t;
    LevelSelectionHandlerV2::levelSelected = 1;
    // The first stage would end at counter 2. Its gun is already owned, so the counter goes from 0
    // straight to 3 instead of to 1.
    Prefs::setString(PrefKeys::Kriss_Vector, "Purchased");
    t.build(1);
    t.kill();
    EXPECT_EQ(Prefs::getInt(PrefKeys::clearedLvlCounterForGiftProgPref), 3) << "straight to the AK47 stage";
  }
  {
    WaveLevel t;
    LevelSelectionHandlerV2::levelSelected = 2;
    // Level 2 lies below the stored 7, so this win is a replay and the counter keeps its 1.
    Prefs::setInt(kUnlock, 7);
    Prefs::setInt(PrefKeys::clearedLvlCounterForGiftProgPref, 1);
    t.build(1);
    t.kill();
    EXPECT_EQ(Prefs::getInt(PrefKeys::clearedLvlCounterForGiftProgPref), 1);
    EXPECT_FALSE(t.hub->shouldShowRewardProgress);
  }
}

}  // namespace

namespace {

TEST(KillReport, a_match_scores_each_kill_to_its_killer_and_ends_at_the_target_without_counting_level_kills) {
  WaveLevel t;
  LevelSelectionHandlerV2::modeSelected = 2;
  t.build(2);
  eng::World& w = t.world();
  TDMManager* tdm = nullptr;
  std::vector<std::string> calls;
  {
    eng::World::BuildScope scope(w);
    tdm = &w.create("TDM Manager").addComponent<TDMManager>();
    // Four players a side, named by side and slot, so P12 is slot 2 of the enemy team.
    for (int side = 0; side < 2; ++side)
      for (int slot = 0; slot < 4; ++slot) {
        TDMPlayerInfo& info = w.create(fmt::format("Side {} Slot {}", side, slot)).addComponent<TDMPlayerInfo>();
        info.index = slot;
        info.myName = fmt::format("P{}{}", side, slot);
        (side == 0 ? tdm->playerTeamInfoList : tdm->enemyTeamInfoList).emplace_back(&info);
      }
  }
  // The manager is found through this static pointer, so it must be set before the kills are
  // reported and cleared at the end, or it would outlive this test's world.
  TDMManager::Instance = tdm;
  tdm->TargetKills = 2;
  // Registers recorders under the two names the hub calls, so the test sees the order and the
  // arguments of those calls.
  tdm->method("playkillsDisplayMethod", [&](const eng::Arg& a) { calls.push_back(fmt::format("display {}", eng::argInt(a))); });
  tdm->method("ActivateFailedCompletePanel", [&](const eng::Arg& a) {
    calls.push_back(std::string("end ") + (std::any_cast<bool>(a) ? "won" : "lost"));
  });

  // A team mate's kill, then the player's own.
  tdm->enemyTeamInfoList[1]->lastBulletFromIndex = 0;
  t.hub->DeathCountUpdate(false, true, 1);
  EXPECT_EQ(tdm->playerTeamInfoList[0]->kills, 1);
  EXPECT_TRUE(calls.empty()) << "a team mate's kill shows no kill display";
  // Slot 3 is the player's own. His first kill shows as 1, and with the team mate's kill the team
  // total is 1 + 1 = 2, which meets the target.
  tdm->enemyTeamInfoList[2]->lastBulletFromIndex = 3;
  t.hub->DeathCountUpdate(true, true, 2);
  EXPECT_EQ(tdm->playerTeamInfoList[3]->kills, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"display 1", "end won"})) << "the player's team reached 2";

  // The other side's kills end it as a defeat.
  calls.clear();
  tdm->playerTeamInfoList[0]->lastBulletFromIndex = 2;
  // The same victim is reported twice and both kills go to enemy slot 2. Only the second brings
  // that side to the target of 2, so the end is called once.
  t.hub->DeathCountUpdate(false, false, 0);
  t.hub->DeathCountUpdate(false, false, 0);
  EXPECT_EQ(tdm->enemyTeamInfoList[2]->kills, 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"end lost"}));
  EXPECT_TRUE(t.h.logged("P00 is killed by P12"));
  EXPECT_EQ(t.hub->aiDeathCount, 0);
  // The player's headshot is still counted in a match, although the level's kill count and its 0/2
  // text stay as they were.
  EXPECT_EQ(t.hub->headShotCount, 1);
  EXPECT_EQ(t.kills->text, "0/2");
  EXPECT_FALSE(t.hub->levelEndStarted);
  TDMManager::Instance = {};
}

}  // namespace
