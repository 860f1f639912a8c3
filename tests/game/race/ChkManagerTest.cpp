// The race's placing: scores, places and their suffixes, checkpoints passed
// in order, and the lap timer.

#include "game/race/ChkManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/race/BotSelector.h"
#include "game/race/ChkTrigger.h"
#include "game/race/LapSelector.h"
#include "game/race/LapTimeManager.h"
#include "tests/support/SimHarness.h"

namespace {

TEST(ChkManager, places_take_st_nd_rd_and_th_for_every_other_number) {
  // The whole number picks the suffix, not its last digit: 21 takes "th" just as 11 does, and so
  // does 0.
  const std::pair<int, const char*> cases[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"}, {11, "th"},
                                               {12, "th"}, {13, "th"}, {21, "th"}, {0, "th"}};
  for (auto [n, suffix] : cases) EXPECT_EQ(ChkManager::CardinalPos(n), suffix) << n;
}

TEST(ChkManager, only_strictly_better_scores_push_the_player_down) {
  // One score, 350, is above the player's 200, so the place is 1 + 1 = 2. The equal 200 and the
  // lower 100 add nothing.
  ChkManager::scoreP = {200.0, 200.0, 350.0, 100.0};
  ChkManager::posPlayer(1);
  EXPECT_EQ(ChkManager::posMax, 2) << "a tie with car 1 keeps the better place";
  // A second call on the same static data shows that the place is worked out afresh: it falls back
  // from 2 to 1 instead of adding to the earlier result.
  ChkManager::scoreP = {50.0, 50.0};
  ChkManager::posPlayer(1);
  EXPECT_EQ(ChkManager::posMax, 1);
}

// Two checkpoints on a line and a car's marker driven through them by hand.
struct Placing : ::testing::Test {
  // The harness must stay the first member: the world reference and the finish object below are
  // initialised from it, in declaration order.
  eng::test::SimHarness h;
  eng::World& w = h.world();
  eng::GameObject& finish = w.create("Race Finish Trigger");
  ChkManager* placing = nullptr;
  ChkTrigger* marker = nullptr;
  eng::Text* place = nullptr;
  eng::Text* laps = nullptr;
  // Indexed by checkpoint number, so chk[1] is "Chk1"; slot 0 stays null.
  eng::GameObject* chk[3] = {};

  Placing() {
    // The race settings are static, so they are set before the manager exists and starts with
    // them.
    BotSelector::nBots = 1;
    LapSelector::nLaps = 2;
    finish.setActive(false);
    eng::GameObject& ui = w.create("UI");
    place = &w.create("Place", &ui.transform()).addComponent<eng::Text>();
    laps = &w.create("Laps", &ui.transform()).addComponent<eng::Text>();
    for (int k = 1; k <= 2; ++k) {
      eng::GameObject& c = w.create("Chk" + std::to_string(k));
      c.tag = "chk";
      c.transform().setPosition({0, 0, 10.0f * k});
      c.addComponent<eng::BoxCollider>().setTrigger(true);
      chk[k] = &c;
    }
    eng::GameObject& car = w.create("Player Car");
    eng::GameObject& m = w.create("Checkpoint Marker", &car.transform());
    marker = &m.addComponent<ChkTrigger>();
    eng::GameObject& bot = w.create("AICar1");
    w.create("Checkpoint Marker", &bot.transform()).addComponent<ChkTrigger>();
    h.frames(1);  // the markers take their names
    // The manager comes after that frame, so it finds markers that already carry their final
    // names. Its references are then filled in before the next frame runs.
    eng::GameObject& manager = w.create("Checkpoints");
    placing = &manager.addComponent<ChkManager>();
    placing->PositionDisplay = place;
    placing->LapCounter = laps;
    placing->RaceFinishTrigger = &finish;
    h.frames(1);
  }
  void cross(int k) {
    // The trigger handler is called directly and the car itself never moves, so a test controls
    // the order of crossings exactly. The frame that follows lets the manager bring the scores and
    // labels up to date.
    marker->onTriggerEnter(*chk[k]->getComponent<eng::BoxCollider>());
    h.frames(1);
  }
};

// The player's marker takes the first slot and the bot's the second. Crossing checkpoint 1 for the
// first time already starts lap 1, which is why the counter reads "1" and not "0".
TEST_F(Placing, markers_sort_in_car_order_and_the_place_waits_for_the_first_crossing) {
  ASSERT_EQ(ChkManager::CarPosList.size(), 2u);
  EXPECT_EQ(ChkManager::CarPosList[0].get()->name, "CarPos0");
  EXPECT_EQ(ChkManager::CarPosList[1].get()->name, "CarPosAI01");
  EXPECT_EQ(place->text, "--");
  cross(1);
  EXPECT_EQ(place->text, "1st Place");
  EXPECT_EQ(laps->text, "1");
}

TEST_F(Placing, a_skipped_checkpoint_counts_nothing_until_the_expected_one_is_passed) {
  cross(2);  // before the start line
  EXPECT_EQ(ChkManager::nChk[0], 0);
  EXPECT_EQ(ChkManager::nLapsP[0], 0);
  cross(1);
  cross(2);
  // Three crossings were made but two count: the early one over checkpoint 2 came while checkpoint
  // 1 was expected. Counting it would give 3 here.
  EXPECT_EQ(ChkManager::nChk[0], 2);
  EXPECT_EQ(marker->NextChk, 1) << "past the last checkpoint the first is expected again";
  cross(2);  // backwards over the last one again
  EXPECT_EQ(ChkManager::nChk[0], 2);
  EXPECT_EQ(ChkManager::nLapsP[0], 1);
}

TEST_F(Placing, the_finish_opens_once_the_player_has_started_the_lap_after_the_chosen_laps) {
  // Each round crosses both checkpoints in order. After two rounds the player has started laps 1
  // and 2, which equals nLaps, so the finish stays closed. The next crossing of checkpoint 1
  // starts lap 3, and 3 is above 2.
  for (int lap = 1; lap <= 2; ++lap) {
    cross(1);
    cross(2);
  }
  EXPECT_FALSE(finish.activeSelf());
  cross(1);
  EXPECT_TRUE(finish.activeSelf());
  EXPECT_EQ(laps->text, "3");
}

TEST_F(Placing, a_lap_outweighs_checkpoints_and_a_checkpoint_outweighs_distance) {
  cross(1);
  // The bot is given one checkpoint and a distance of 99, worth 100 + 99 = 199 by the formula
  // below. The player's single lap alone is worth 10000, so no such lead of the bot can change the
  // place.
  ChkManager::nDistP[1] = 99.0;
  ChkManager::nChk[1] = 1;
  h.frames(1);
  EXPECT_DOUBLE_EQ(ChkManager::scoreP[0], 10000.0 + 100.0 + ChkManager::nDistP[0]);
  EXPECT_EQ(place->text, "1st Place") << "the bot has no lap yet";
}

TEST(LapTimeManager, reads_minutes_seconds_and_tenths_and_rolls_the_minute_over) {
  eng::test::SimHarness h;
  eng::GameObject& o = h.world().create("Lap Timer");
  LapTimeManager& timer = o.addComponent<LapTimeManager>();
  timer.MinuteBox = &h.world().create("M", &o.transform()).addComponent<eng::Text>();
  timer.SecondBox = &h.world().create("S", &o.transform()).addComponent<eng::Text>();
  timer.MilliBox = &h.world().create("T", &o.transform()).addComponent<eng::Text>();
  // 5.55 s falls between two tenths: the display cuts down to 5.5 rather than rounding up. Adding
  // 54.5 s gives 60.05 s, which rolls over to one minute and 0.0 seconds, and one second more
  // gives 61.05 s.
  h.seconds(5.55);
  EXPECT_EQ(timer.shown(), "00:05.5");
  h.seconds(54.5);
  EXPECT_EQ(timer.shown(), "01:00.0");
  EXPECT_EQ(LapTimeManager::MinuteCount, 1);
  h.seconds(1.0);
  EXPECT_EQ(timer.shown(), "01:01.0");
  LapTimeManager::resetTimer();
  h.frames(1);
  // A frame has run since the reset, so the tenths digit is left out of the comparison.
  EXPECT_EQ(timer.shown().substr(0, 6), "00:00.");
}

}  // namespace
