/*
 * Plays team matches on the fixture's stage and reads the results from counts, texts, banners and
 * spawned objects. A test adjusts preferences or fields, switches the manager on with start(),
 * then calls the methods that report kills, respawns or the end of the match. Much of the outcome
 * comes later, so simulated time is stepped to just before and just after a delay. Where slots
 * matter, slot 3 of the player's side is the player.
 */
#include "game/level/tdm/TDMManager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Layers.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"
#include "tests/game/level/tdm/TdmFixture.h"

namespace {

using tdm_test::TdmFixture;

TEST(TDMManagerScores, a_score_stops_at_the_target_and_its_bar_fills_by_float_division) {
  TdmFixture f;
  f.start();
  f.match->TargetKills = 4;
  for (int i = 0; i < 3; ++i) f.match->increaseEnemyDeaths();
  // Three of four kills must give 0.75; a division of whole numbers would give 0.
  EXPECT_FLOAT_EQ(f.match->playerKillsFillImage->fillAmount(), 0.75f);
  // These bring the calls to six, two more than the target, so the count, the text and the bar
  // must all stop at 4.
  for (int i = 0; i < 3; ++i) f.match->increaseEnemyDeaths();
  EXPECT_EQ(f.match->enemyDeathCount, 4);
  EXPECT_EQ(f.match->playerKillsScore->text, "4");
  EXPECT_FLOAT_EQ(f.match->playerKillsFillImage->fillAmount(), 1.0f);
  for (int i = 0; i < 6; ++i) f.match->increaseTeamMateDeaths();
  EXPECT_EQ(f.match->playerDeathCount, 4);
  // A target of 0 gives an empty bar, not a division by zero.
  EXPECT_FLOAT_EQ(TDMManager::scoreFill(3, 0), 0.0f);
}

TEST(TDMManagerEnd, a_time_out_at_equal_scores_is_a_victory_and_a_worse_score_a_defeat) {
  struct Case {
    int ours, theirs;
    bool victory;
  };
  for (const Case c : {Case{0, 0, true}, Case{3, 3, true}, Case{4, 2, true}, Case{2, 3, false}}) {
    TdmFixture f;
    f.start();
    // The scores are written straight into the counts, which keeps the time-out as the only thing
    // that ends the match; the 5 kills of the fixture's target are not reached in any case.
    f.match->enemyDeathCount = c.ours;
    f.match->playerDeathCount = c.theirs;
    f.match->timeOutCheck();
    EXPECT_TRUE(f.match->matchEnded);
    // The end is recorded at once, but the banner comes later, so the two are checked on either
    // side of the wait.
    f.h.seconds(3.1);
    EXPECT_EQ(f.match->victoryImage->activeSelf(), c.victory) << c.ours << ":" << c.theirs;
    EXPECT_EQ(f.match->defeatImage->activeSelf(), !c.victory) << c.ours << ":" << c.theirs;
  }
}

TEST(TDMManagerEnd, a_match_ends_once_and_counts_once) {
  TdmFixture f;
  f.start();
  f.match->ActivateFailedCompletePanel(true);
  f.h.frames(1);
  // The first result was a victory; a defeat and a time-out reported afterwards may not change the
  // banner, the result or the number of matches played.
  f.match->ActivateFailedCompletePanel(false);
  f.match->timeOutCheck();
  EXPECT_TRUE(f.h.logged("tdm: the match has already ended"));
  f.h.seconds(30);
  EXPECT_TRUE(f.match->victoryImage->activeSelf());
  EXPECT_FALSE(f.match->defeatImage->activeSelf());
  EXPECT_EQ(f.match->matchResult, TDMManager::MatchResult::Victory);
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::totalMatchesPlayed, 0), 1);
}

TEST(TDMManagerEnd, the_best_player_is_the_player_side_s_top_damage_also_in_a_defeat) {
  TdmFixture f;
  f.start();
  f.h.seconds(1.2);  // the levels are drawn at match-making
  // By damage the slots rank 1, 2, 3, 0. The tie at 50 tests the order of equals, and slot 0 with
  // the lowest value must move from first to last.
  const float damage[] = {10.0f, 50.0f, 50.0f, 30.0f};
  for (int i = 0; i < 4; ++i) f.mine(i).damage = damage[i];
  f.mine(1).myName = "Raven";
  f.mine(2).myName = "Ghost";
  // It is written after the draw, which would otherwise replace it, and shows that the level text
  // is taken from the best player's slot.
  f.match->playersLevelNumbers[1]->text = "LVL 7";
  f.match->ActivateFailedCompletePanel(false);
  f.h.seconds(3.1);
  // The tie keeps slot order: slot 1 before slot 2.
  EXPECT_EQ(f.match->mvpName->text, "RAVEN");
  EXPECT_EQ(f.match->mvpLvlText->text, "LVL 7");
  // The second place keeps its name as written, while the best player's name is put in capitals.
  EXPECT_EQ(f.match->myNames[1]->text, "Ghost");
  ASSERT_EQ(f.match->playerRankingList.size(), 4u);
  EXPECT_EQ(f.match->playerRankingList[3].get(), &f.mine(0));
  // The team lists themselves keep slot order: slot 3 is still the player.
  EXPECT_EQ(f.match->playerTeamInfoList[3].get(), &f.mine(3));
}

TEST(TDMManagerEnd, a_defeat_returns_to_the_menu_by_itself_after_20_s_and_the_overlay) {
  TdmFixture f;
  f.start();
  f.match->ActivateFailedCompletePanel(false);
  // The steps close in on two delays: the loading panel comes on between 19.9 and 20.1 s, and the
  // menu is entered between 23.9 and 24.3 s, so the overlay runs for about 4 s.
  f.h.seconds(19.9);
  EXPECT_FALSE(f.loadingPanel->activeSelf());
  f.h.seconds(0.2);
  EXPECT_TRUE(f.loadingPanel->activeSelf());
  EXPECT_FALSE(f.h.logged("main menu tdm button clicked"));
  f.h.seconds(3.8);
  EXPECT_FALSE(f.h.logged("main menu tdm button clicked"));
  f.h.seconds(0.4);
  EXPECT_TRUE(f.h.logged("main menu tdm button clicked"));
  EXPECT_EQ(UIHandlerV2::_currentScreen, "LEVEL_SELECTION_TDM");
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::totalMatchesPlayed, 0), 1);
}

TEST(TDMManagerSpawning, respawned_opponents_and_the_player_avoid_the_points_nearest_the_player) {
  TdmFixture f;
  f.start();
  std::set<int> opponentPoints, playerPoints;
  for (int round = 0; round < 24; ++round) {
    // The four slots take turns, and each round waits 3.1 s because the soldier appears only after
    // a delay.
    f.match->respawnEnemyTeamMember(round % 4);
    f.h.seconds(3.1);
  }
  for (eng::GameObject* o : f.spawned(tdm_test::kFoe)) opponentPoints.insert(f.pointAt(o->transform().position()));
  // The fifth to eighth nearest, never one of the four nearest.
  EXPECT_EQ(opponentPoints, (std::set<int>{4, 5, 6, 7}));

  for (int round = 0; round < 12; ++round) {
    // A respawn moves the player, and the points are ranked from where it fell, so it goes back to
    // the origin before each round to keep the expected indices the same.
    f.player->transform().setPosition({0, 0, 0});
    f.match->respawnPlayer();
    f.h.seconds(2.1);
    playerPoints.insert(f.pointAt(f.player->transform().position()));
  }
  EXPECT_TRUE(f.h.logged("RESPAWN PLAYER"));
  // The eighth to eleventh nearest to where the player fell.
  for (int p : playerPoints) EXPECT_TRUE(p >= 7 && p <= 10) << p;
}

TEST(TDMManagerSpawning, after_the_match_ends_no_one_comes_back_but_the_feed_still_shows_the_kill) {
  TdmFixture f;
  f.start();
  f.match->respawnPlayerTeamMember(1);  // pending when the match ends
  f.h.seconds(1.0);
  f.match->ActivateFailedCompletePanel(true);
  f.match->respawnEnemyTeamMember(2);
  // One row comes from the mate's death before the end and one from the opponent's after it; both
  // are still within their time on screen.
  EXPECT_EQ(f.match->whwGrid->childCount(), 2);
  // Six seconds are well past the 3.1 s another test allows for a spawn, so a respawn that was
  // merely late would show.
  f.h.seconds(6.0);
  EXPECT_TRUE(f.spawned(tdm_test::kMate).empty());
  EXPECT_TRUE(f.spawned(tdm_test::kFoe).empty());
}

TEST(TDMManagerSpawning, the_kill_feed_keeps_three_rows_and_each_goes_after_2_32_s) {
  TdmFixture f;
  f.start();
  f.mine(0).myName = "FALCON";
  f.theirs(0).myName = "VIPER";
  for (int i = 0; i < 4; ++i) f.match->respawnEnemyTeamMember(0);
  // Four kills leave three rows, so a new row pushes one out.
  EXPECT_EQ(f.match->whwGrid->childCount(), 3);
  // The newest row is the grid's first child. Its own first child holds the two names, killer
  // first, as the fixture's row template lays them out.
  const eng::Transform& newest = *f.match->whwGrid->child(0)->child(0);
  EXPECT_EQ(newest.child(0)->gameObject().getComponent<eng::Text>()->text, "FALCON");
  EXPECT_EQ(newest.child(0)->gameObject().getComponent<eng::Text>()->color, (eng::Vec4{0, 1, 0, 1}));
  EXPECT_EQ(newest.child(1)->gameObject().getComponent<eng::Text>()->text, "VIPER");
  // All rows were made in the same frame, so all three are there at 2.2 s and none at 2.4 s.
  f.h.seconds(2.2);
  EXPECT_EQ(f.match->whwGrid->childCount(), 3);
  f.h.seconds(0.2);
  EXPECT_EQ(f.match->whwGrid->childCount(), 0);
}

TEST(TDMManagerSetUp, the_player_s_picture_and_its_name_go_to_no_one_else) {
  // The first, a middle and the last of the ten pictures are tried, which covers both ends of the
  // list.
  for (int a : {0, 4, 9}) {
    TdmFixture f;
    eng::Prefs::setInt(PrefKeys::player_avatar_index, a);
    eng::Prefs::setString(PrefKeys::player_name, "ace");
    f.start();
    f.h.seconds(1.2);
    EXPECT_EQ(f.mine(3).avatar, "Avatar " + std::to_string(a));
    EXPECT_EQ(f.mine(3).myName, "ACE");
    for (int i = 0; i < 4; ++i) {
      // Slot 3 is left out because it is the player, who alone may have this picture.
      if (i < 3) {
        EXPECT_NE(f.mine(i).avatar, "Avatar " + std::to_string(a));
      }
      EXPECT_NE(f.theirs(i).avatar, "Avatar " + std::to_string(a));
      EXPECT_NE(f.theirs(i).myName, "NAME " + std::to_string(a));
      // Names and pictures stay paired.
      EXPECT_EQ(f.theirs(i).avatar.substr(7), f.theirs(i).myName.substr(5));
    }
  }
}

TEST(TDMManagerSetUp, short_lists_are_refused_with_a_log_and_padded) {
  // Five names cannot serve two sides of four, and the stored picture 30 is out of range as well.
  // The second message speaks of 8 pictures, so the stored index is checked after the list has
  // been padded.
  TdmFixture f(5);
  eng::Prefs::setInt(PrefKeys::player_avatar_index, 30);
  f.start();
  f.h.seconds(1.2);
  EXPECT_TRUE(f.match->setUpRefused);
  EXPECT_TRUE(f.h.logged("tdm: the match's lists are short or unpaired (5 names, 5 avatars"));
  EXPECT_TRUE(f.h.logged("tdm: the stored avatar 30 is not one of the match's 8 pictures; picture 0 is used"));
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(f.theirs(i).myName.empty());
  EXPECT_EQ(f.mine(3).avatar, "Avatar 0");
}

TEST(TDMManagerSetUp, level_numbers_are_never_negative_and_the_player_s_own_is_exact) {
  TdmFixture f;
  // A player of level 1 sits close to zero, so a level drawn below the player's could turn
  // negative if it were not held at 0.
  eng::Prefs::setInt(PrefKeys::playerLevelPref, 1);
  f.start();
  f.h.seconds(1.2);
  for (int i = 0; i < 4; ++i) {
    for (const auto* list : {&f.match->playersLevelNumbers, &f.match->enemiesLevelNumbers}) {
      const std::string& t = (*list)[static_cast<size_t>(i)]->text;
      // The prefix must be there before the number is read: substr(4) and stoi would fail on a
      // text of another form.
      ASSERT_EQ(t.rfind("LVL ", 0), 0u) << t;
      const int n = std::stoi(t.substr(4));
      EXPECT_GE(n, 0);
      EXPECT_LE(n, 3);
    }
  }
  EXPECT_EQ(f.match->playersLevelNumbers[3]->text, "LVL 1");
}

TEST(TDMManagerSetUp, first_letter_cap_upper_cases_only_the_first_character) {
  // An empty name has no first character to change and must come back empty.
  EXPECT_EQ(TDMManager::firstLetterCap(""), "");
  EXPECT_EQ(TDMManager::firstLetterCap("ace of spades"), "Ace of spades");
}

TEST(TDMManagerHud, two_kills_within_2_s_show_the_second_count_for_a_full_2_s) {
  TdmFixture f;
  // The fixture makes no text for this field, so the test adds one before the manager starts.
  f.match->playerKillsText = &f.h.world().create("Kills Text").addComponent<eng::Text>();
  f.start();
  f.match->playkillsDisplayMethod(1);
  EXPECT_EQ(f.match->playerKillsText->text, "1 KILL");
  f.h.seconds(1.5);
  f.match->playkillsDisplayMethod(2);
  EXPECT_EQ(f.match->playerKillsText->text, "2 KILLS");
  // The second kill came at 1.5 s, so its text stays until 3.5 s: still up at 3.4 s, gone at 3.6
  // s. Had the first kill's timer gone on, it would have hidden the text at 2 s.
  f.h.seconds(1.9);
  EXPECT_TRUE(f.match->playerKillsText->gameObject().activeSelf());
  f.h.seconds(0.2);
  EXPECT_FALSE(f.match->playerKillsText->gameObject().activeSelf());
}

}  // namespace

namespace {

TEST(TDMManagerHud, the_player_s_bar_follows_the_player_s_health_and_refills_on_respawn) {
  tdm_test::TdmFixture f;
  f.start();
  // The bar shows a share of the maximum and not the points themselves: 750 of 1500 is half.
  f.player->maximumHitPoints = 1500.0f;
  f.player->hitPoints = 750.0f;
  f.h.frames(1);
  EXPECT_FLOAT_EQ(f.match->teammateHealthsInHud[3]->fillAmount(), 0.5f);
  f.player->hitPoints = 0.0f;
  f.h.frames(1);
  EXPECT_FLOAT_EQ(f.match->teammateHealthsInHud[3]->fillAmount(), 0.0f);
  // The health is 0 at this point, so a full bar afterwards shows that the respawn restored it.
  f.match->respawnPlayer();
  f.h.seconds(2.1);
  EXPECT_FLOAT_EQ(f.match->teammateHealthsInHud[3]->fillAmount(), 1.0f);
}

}  // namespace
