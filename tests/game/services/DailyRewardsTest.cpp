/*
 * Tests the calendar's own rules on the device clock: which day is offered, what a claim stores,
 * and what happens when a claim is refused or fails. The Calendar fixture builds the component in
 * a scene, moves the clock and tells the calendar that the game has resumed, which makes it look
 * at the stored claim again. The claim time and the last day claimed live in preferences, so a
 * test can write them directly to stage any history. Claim listeners do the crediting, and their
 * writes are stored or dropped together with the claim.
 */
#include "game/services/DailyRewards.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/Calendar.h"
#include "engine/core/DeveloperBuild.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"
#include "tests/support/SimHarness.h"

namespace {

using namespace std::chrono_literals;
using Harrowby::DailyRewards;
using Harrowby::Reward;

eng::Calendar::Instant at(const char* iso) { return *eng::Calendar::parseIso8601(iso).utc; }

// A calendar on the device clock, as a menu scene would hold it, with a
// fake clock the test moves.
struct Calendar {
  eng::test::SimHarness h;
  DailyRewards* calendar = nullptr;
  bool ready = false;
  bool failed = false;

  Calendar() {
    eng::Calendar::setUtcNow(at("2026-12-20T18:00:00Z"));
    build();
  }
  /// A menu scene with the calendar (the previous one ends).
  void build() {
    // Everything in this loader runs before the frames below let the calendar start. A listener
    // added later would not hear the start's own report, and both flags would stay false.
    h.loadScene("Menu " + std::to_string(++scenes), [this](eng::World& w) {
      calendar = &w.create("Daily Rewards").addComponent<DailyRewards>();
      calendar->isSingleton = false;
      calendar->useCloudClock = false;
      for (int d = 1; d <= 7; ++d) calendar->rewards.push_back({"Coins", 100 * d, "coins"});
      calendar->onInitialize.add([this](bool error, const std::string&) {
        ready = !error;
        failed = error;
      });
    });
    h.frames(2);
  }
  int scenes = 0;
  /// The player comes back `hours` later (or earlier): the calendar reads
  /// the clock again, as when the game resumes.
  void comeBack(double hours) {
    // Moving the clock is not enough by itself: the offered day changes when the calendar checks
    // again, which the resume call triggers.
    eng::Calendar::advance(hours * 3600.0);
    calendar->onApplicationPause(false);
  }
  void claim(int expectedDay) {
    // A failed ASSERT leaves this helper, not the test that called it, so the test goes on with
    // its next step.
    ASSERT_EQ(calendar->availableReward, expectedDay);
    calendar->ClaimPrize();
    EXPECT_EQ(eng::Prefs::getInt(PrefKeys::LastReward), expectedDay);
    EXPECT_EQ(calendar->availableReward, 0);
  }
};

TEST(DailyRewards, a_new_player_claims_day_1_at_once_and_each_day_after_24_hours) {
  Calendar c;
  ASSERT_TRUE(c.ready);
  int claimed = 0;
  c.calendar->onClaimPrize.add([&](int day) { claimed = day; });
  for (int day = 1; day <= 7; ++day) {
    c.claim(day);
    EXPECT_EQ(claimed, day);
    // 23.9 h is still too early, and 23.9 + 1.2 = 25.1 h is past the 24 h needed, so each round
    // ends with the next day on offer.
    c.comeBack(23.9);
    EXPECT_EQ(c.calendar->availableReward, 0) << "less than 24 h after day " << day;
    c.comeBack(1.2);
  }
  // After day 7 the series starts again.
  EXPECT_EQ(c.calendar->availableReward, 1);
  // The last claimed day goes back to 0 along with the offer, so the new series counts on from
  // there.
  EXPECT_EQ(c.calendar->lastReward, 0);
}

TEST(DailyRewards, the_stored_claim_and_the_clock_decide_the_day_offered) {
  struct Case {
    const char* what;
    int lastDay;
    double hoursSince;  // negative: the clock stands before the claim
    bool resetPrize;
    int offered;
  };
  // The gap and the last day decide the offer. Under 24 h in either direction gives 0. From one
  // day up to a week gives the next day, with day 1 following day 7. At 8 x 24 = 192 h the week is
  // missed and the series restarts, while 6 x 24 + 1 = 145 h still continues it. The -1 stands for
  // an offer that the check leaves untouched.
  const Case cases[] = {
      {"claimed less than 24 h ago", 3, 23.5, true, 0},
      {"day 3 claimed 25 h ago", 3, 25, true, 4},
      {"day 3 claimed three days ago: still day 4", 3, 72 + 1, true, 4},
      {"day 7 claimed two days ago", 7, 48, true, 1},
      {"a missed week restarts the series", 4, 8 * 24, true, 1},
      {"a missed week without the reset keeps what was offered", 4, 8 * 24, false, -1},
      {"a clock set back by more than a day counts the days", 2, -25, true, 3},
      {"a clock set back by hours offers nothing", 2, -5, true, 0},
      {"a clock set forward six days continues the series", 5, 6 * 24 + 1, true, 6},
  };
  for (const Case& k : cases) {
    Calendar c;
    // Subtracting a negative number of hours puts the claim in the future: -25 means a claim
    // stamped 25 h after the present clock.
    const auto claimTime = eng::Calendar::utcNow() - std::chrono::duration_cast<eng::Calendar::Duration>(
                                                         std::chrono::duration<double, std::ratio<3600>>(k.hoursSince));
    eng::Prefs::setString(PrefKeys::LastRewardTime, eng::Calendar::roundTripLocal(claimTime, -5h));
    eng::Prefs::setInt(PrefKeys::LastReward, k.lastDay);
    c.calendar->resetPrize = k.resetPrize;
    // No real day is -1, so finding it afterwards proves that the check did not write an offer.
    c.calendar->availableReward = -1;  // what it offered before
    c.calendar->CheckRewards();
    EXPECT_EQ(c.calendar->availableReward, k.offered) << k.what;
  }
}

TEST(DailyRewards, a_second_claim_the_same_day_is_refused_and_changes_nothing) {
  Calendar c;
  c.claim(1);
  const std::string stamp = eng::Prefs::getString(PrefKeys::LastRewardTime);
  int claims = 0;
  // Added after the first claim, so it counts nothing but the refused one.
  c.calendar->onClaimPrize.add([&](int) { ++claims; });
  // Two hours on, a rewritten claim time would differ from the saved stamp, so the comparison
  // below would notice it.
  c.comeBack(2);
  c.calendar->ClaimPrize();
  EXPECT_TRUE(c.h.logged("Error! The player is trying to claim the same reward twice."));
  EXPECT_EQ(claims, 0);
  EXPECT_EQ(eng::Prefs::getString(PrefKeys::LastRewardTime), stamp);
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::LastReward), 1);
}

TEST(DailyRewards, the_claim_is_stored_in_the_round_trip_form_with_the_device_offset) {
  Calendar c;
  c.claim(1);
  EXPECT_TRUE(c.h.logged("ID 0 Reward [100 Coins] Claimed!"));
  const std::string stamp = eng::Prefs::getString(PrefKeys::LastRewardTime);
  // 18:00 UTC at an offset of -5 h is 13:00. The fraction of a second is left open, since frames
  // have already run.
  EXPECT_TRUE(stamp.starts_with("2026-12-20T13:00:00.") && stamp.ends_with("-05:00")) << stamp;
  EXPECT_TRUE(eng::Calendar::parseRoundTrip(stamp)) << stamp;
  // The time to the next claim is 24 hours, then just under as time runs.
  EXPECT_EQ(DailyRewards::GetFormattedTime(c.calendar->GetTimeDifference()), "00:00:00");
  c.h.frames(1);
  c.calendar->TickTime();
  EXPECT_EQ(DailyRewards::GetFormattedTime(c.calendar->GetTimeDifference()), "23:59:59");
}

TEST(DailyRewards, a_claim_whose_credit_fails_stores_neither_the_claim_nor_the_credit) {
  Calendar c;
  // Listeners run in the order added, so the cash is written before the second one throws. Finding
  // no cash key afterwards shows that the write was undone, not that it never happened.
  c.calendar->onClaimPrize.add([](int) { eng::Prefs::setInt(PrefKeys::PlayerCash, 100); });
  c.calendar->onClaimPrize.add([](int) { throw std::runtime_error("the coin counter is gone"); });
  // The exception stays inside ClaimPrize, which logs it and keeps the day on offer.
  c.calendar->ClaimPrize();
  EXPECT_FALSE(eng::Prefs::hasKey(PrefKeys::PlayerCash));
  EXPECT_FALSE(eng::Prefs::hasKey(PrefKeys::LastReward));
  EXPECT_FALSE(eng::Prefs::hasKey(PrefKeys::LastRewardTime));
  EXPECT_TRUE(c.h.logged("Daily reward of day 1 not claimed, nothing stored: the coin counter is gone"));
  EXPECT_EQ(c.calendar->availableReward, 1) << "the day can still be claimed";
}

TEST(DailyRewards, a_claim_and_its_credit_reach_the_file_together) {
  const std::filesystem::path dir = std::filesystem::path(QM_BINARY_DIR) / "test-work" / "daily-claim-file";
  // Clears what an earlier run may have left, so the values read back can only come from this
  // claim.
  std::filesystem::remove_all(dir);
  {
    // The scope ends the scene before the file is opened again, so the later reads cannot be
    // answered by the running calendar.
    Calendar c;
    // Installed once the calendar is running and before the claim, so the claim and its credit
    // both go to this file.
    eng::Prefs::install(eng::PrefStore::open(dir / "prefs.sqlite"));
    c.calendar->onClaimPrize.add([](int day) { eng::Prefs::setInt(PrefKeys::PlayerCash, 100 * day); });
    c.calendar->ClaimPrize();
    EXPECT_TRUE(eng::Prefs::store().isSaved(PrefKeys::PlayerCash));
    EXPECT_TRUE(eng::Prefs::store().isSaved(PrefKeys::LastReward));
    EXPECT_TRUE(eng::Prefs::store().isSaved(PrefKeys::LastRewardTime));
  }
  // A store opened anew knows nothing but what reached the disk.
  eng::Prefs::install(eng::PrefStore::open(dir / "prefs.sqlite"));
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::PlayerCash), 100);
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::LastReward), 1);
  // Lets go of the store before its directory is removed, because some platforms refuse to delete
  // a file that is still open.
  eng::Prefs::install(nullptr);
  std::filesystem::remove_all(dir);
}

TEST(DailyRewards, an_unreadable_claim_time_offers_the_next_day_instead_of_failing) {
  Calendar c;
  // With no usable time the wait cannot be measured, so the player gets the benefit of the doubt:
  // 2 + 1 = day 3.
  eng::Prefs::setString(PrefKeys::LastRewardTime, "yesterday evening");
  eng::Prefs::setInt(PrefKeys::LastReward, 2);
  c.calendar->CheckRewards();
  EXPECT_EQ(c.calendar->availableReward, 3);
  EXPECT_TRUE(c.h.logged("cannot be read"));
}

TEST(DailyRewards, the_debug_offset_is_read_only_in_developer_builds) {
  Calendar c;
  eng::Prefs::setInt(PrefKeys::DebugTime, 48);
  // The offset is read as a calendar starts, and the first one has already started, so a new scene
  // is needed to pick it up.
  c.build();
  EXPECT_TRUE(c.calendar->isInitialized);
  EXPECT_EQ(c.calendar->debugTime, eng::kDeveloperBuild ? 48h : 0h);
}

TEST(DailyRewards, an_instance_other_than_0_keeps_its_own_keys) {
  Calendar c;
  // The id is changed after the start, and both the keys and the lookup follow its present value:
  // the claim goes to keys ending in "_2", and no calendar answers to 0 any more.
  c.calendar->instanceId = 2;
  // Set by hand so that the claim has a day to take without another check of the clock.
  c.calendar->availableReward = 1;
  c.calendar->ClaimPrize();
  EXPECT_EQ(eng::Prefs::getInt("LastReward_2"), 1);
  EXPECT_TRUE(eng::Prefs::hasKey("LastRewardTime_2"));
  EXPECT_FALSE(eng::Prefs::hasKey(PrefKeys::LastReward));
  EXPECT_EQ(DailyRewards::GetInstance(2), c.calendar);
  EXPECT_EQ(DailyRewards::GetInstance(0), nullptr);
}

}  // namespace
