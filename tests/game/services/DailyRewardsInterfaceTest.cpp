/*
 * Tests the reward window together with the calendar behind it and the listener that credits
 * prizes. Window builds them in a menu scene over a clock, network answers and preferences that
 * the test controls. Opening the scene starts the calendar, which takes the time from the device
 * or from a list of network clocks, and the window then draws a tile for each day. Preferences and
 * the network clock's state outlast a scene, so building a second menu shows what carries over.
 */
#include "game/services/DailyRewardsInterface.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/Calendar.h"
#include "engine/core/World.h"
#include "engine/kits/Kits.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/services/CloudClockBuilder.h"
#include "game/services/DailyRewardUI.h"
#include "game/services/DailyRewards.h"
#include "game/services/DailyRewardsManager.h"
#include "tests/support/SimHarness.h"

namespace {

using namespace std::chrono_literals;
using Harrowby::CloudClockBuilder;
using Harrowby::DailyRewardState;
using Harrowby::DailyRewardUI;
using Harrowby::DailyRewards;
using Harrowby::DailyRewardsInterface;

// The text must be a valid time: the parse result is dereferenced without a check.
eng::Calendar::Instant at(const char* iso) { return *eng::Calendar::parseIso8601(iso).utc; }

eng::GameObject& tile(eng::World& w, const char* name) {
  eng::GameObject& root = w.create(name);
  root.addComponent<eng::Button>();
  DailyRewardUI& t = root.addComponent<DailyRewardUI>();
  t.textDay = &w.create("Day Text", &root.transform()).addComponent<eng::Text>();
  t.textReward = &w.create("Reward Text", &root.transform()).addComponent<eng::Text>();
  for (int i = 0; i < 6; ++i) t.imageReward.push_back(&w.create("Picture", &root.transform()).addComponent<eng::Image>());
  // The gift objects sit under the first picture and bear the same names as the day 7 reward
  // units, so the tile can find the right one by name.
  for (const char* gift : {"SRS A2", "AM Rifle", "Health Kits", "Grenades"})
    w.create(gift, &t.imageReward[0].get()->transform());
  t.claimedFadeCheck = &w.create("Claimed", &root.transform());
  t.buttonAvailable = &w.create("Available", &root.transform());
  return root;
}

// The calendar window as the menu holds it: the calendar and its window on
// one object, the game's listener under the window.
struct Window {
  eng::test::SimHarness h;
  eng::GameObject* root = nullptr;
  DailyRewards* calendar = nullptr;
  DailyRewardsInterface* window = nullptr;
  DailyRewardsManager* manager = nullptr;
  eng::GameObject* panel = nullptr;

  /// `web` sets what the network answers before the window opens.
  explicit Window(bool cloud = false, void (*web)(eng::kits::FakeWeb&) = nullptr) {
    // 18:00 UTC is 13:00 at the offset of -05:00 used in the stamps below, well away from a change
    // of date in either.
    eng::Calendar::setUtcNow(at("2026-12-20T18:00:00Z"));
    // The answers must be in place before build, because the scene asks the network clocks as it
    // starts.
    if (web) web(eng::kits::fakes().web);
    h.world().defineTemplate("Tile", [](eng::World& w) -> eng::GameObject& { return tile(w, "Tile"); });
    h.world().defineTemplate("Tile 7", [](eng::World& w) -> eng::GameObject& { return tile(w, "Tile 7"); });
    build(cloud);
  }
  /// A menu scene with the window (the previous one ends).
  void build(bool cloud) {
    // The running number gives each menu its own scene name.
    h.loadScene("Menu " + std::to_string(++scenes), [this, cloud](eng::World& w) { buildIn(w, cloud); });
    // Ten frames give the calendar time to start, to go through the network clocks with their
    // retries, and to let the window draw the result.
    h.frames(10);
  }
  // Initialised before the constructor's body runs, although declared after it, so the first build
  // already counts from 0.
  int scenes = 0;
  void buildIn(eng::World& w, bool cloud) {
    root = &w.create("Daily Rewards");
    calendar = &root->addComponent<DailyRewards>();
    calendar->isSingleton = false;
    calendar->useCloudClock = cloud;
    calendar->cloudClockList = {{"first", "https://one.example/now"}, {"second", "https://two.example/now"}};
    // The number of attempts for each clock, not for the whole list: with two clocks, a complete
    // failure makes 2 x 2 = 4 requests.
    calendar->maxRetries = 2;
    // Day d is entry d - 1. The last entry is a gun with an amount of 0, since it is owned rather
    // than counted.
    calendar->rewards = {{"Coins", 500, "c"}, {"Health Kits", 2, "h"}, {"Coins", 1000, "c"}, {"Grenades", 3, "g"},
                         {"Coins", 1500, "c"}, {"Health Kits", 3, "h"}, {"SRS A2", 0, "gun"}};
    window = &root->addComponent<DailyRewardsInterface>();
    window->dailyRewardPrefab = "Tile";
    window->dailyRewardPrefab7th = "Tile 7";
    panel = &w.create("Window", &root->transform());
    window->canvas = panel;
    window->dailyRewardsGroup = &w.create("Grid", &panel->transform()).transform();
    window->parentFor7thElement = &w.create("Seventh", &panel->transform()).transform();
    window->buttonClaim = &w.create("Claim", &panel->transform()).addComponent<eng::Button>();
    window->textTimeDue = &w.create("Time Due", &panel->transform()).addComponent<eng::Text>();
    window->textReward = &w.create("Prize Text", &panel->transform()).addComponent<eng::Text>();
    manager = &w.create("Manager", &panel->transform()).addComponent<DailyRewardsManager>();
    manager->dailyRewardsInterface = window;
  }
  // Takes the day counted from 1. With no tile for that day, at() throws instead of reading past
  // the end.
  DailyRewardUI& day(int d) { return *window->dailyRewardsUI.at(static_cast<size_t>(d - 1)).get(); }
};

TEST(DailyRewardsInterface, a_first_run_opens_on_day_1_and_counts_down_after_the_claim) {
  Window f;
  ASSERT_EQ(f.window->dailyRewardsUI.size(), 7u);
  EXPECT_TRUE(f.panel->activeSelf());
  EXPECT_EQ(f.day(1).state, DailyRewardState::UNCLAIMED_AVAILABLE);
  EXPECT_EQ(f.day(2).state, DailyRewardState::UNCLAIMED_UNAVAILABLE);
  EXPECT_EQ(f.window->textTimeDue.get()->text, "You can claim your reward!");
  EXPECT_EQ(f.day(1).textDay.get()->text, "Day 1");
  EXPECT_EQ(f.day(1).textReward.get()->text, "500");

  f.window->buttonClaim.get()->click();
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::PlayerCash), 500);
  EXPECT_EQ(f.window->textReward.get()->text, "You got 500 Coins!");
  EXPECT_EQ(f.day(1).state, DailyRewardState::CLAIMED);
  f.h.frames(1);
  const std::string status = f.window->textTimeDue.get()->text;
  // A frame has passed since the claim, so the countdown is just under 24 hours. The last digit is
  // left open because it depends on the frame time.
  EXPECT_TRUE(status.starts_with("Come back in 23:59:5")) << status;
  // Two seconds are enough both to change the countdown and to outlast the listener's delay of one
  // second before it closes the window.
  f.h.seconds(2);
  EXPECT_NE(f.window->textTimeDue.get()->text, status) << "it counts down each frame";
  // The listener closes the window a second after the claim.
  EXPECT_FALSE(f.panel->activeSelf());
  EXPECT_TRUE(f.h.logged("closeRewardPanel invoked"));
}

TEST(DailyRewardsInterface, prizes_are_credited_by_name_with_stocks_from_five) {
  struct Case {
    int day;
    const char* key;
    int stored;  // -1: never stored
    int expected;
  };
  // A stock never stored counts as 5, so day 2 gives 5 + 2 = 7 health kits and day 4 gives 5 + 3 =
  // 8 grenades. A stored stock of 1 is used as it is: 1 + 2 = 3.
  for (const Case& k : {Case{2, "Total_HealthKits", -1, 7}, Case{2, "Total_HealthKits", 1, 3},
                        Case{4, "TotalGrenades", -1, 8}}) {
    Window f;
    if (k.stored >= 0) eng::Prefs::setInt(k.key, k.stored);
    // Calling the handler directly passes over the calendar, so any day can be credited without
    // claiming the days before it.
    f.window->OnClaimPrize(k.day);
    EXPECT_EQ(eng::Prefs::getInt(k.key), k.expected) << k.key << " from " << k.stored;
  }
  Window f;
  f.window->OnClaimPrize(7);
  EXPECT_EQ(eng::Prefs::getString(PrefKeys::SRS_A2), "Purchased");
  // With an amount of 0 the message leaves the number out; day 1 reads "You got 500 Coins!".
  EXPECT_EQ(f.window->textReward.get()->text, "You got SRS A2!");
}

TEST(DailyRewardsInterface, day_7_gifts_rotate_week_by_week_and_an_owned_gun_gives_stock) {
  Window f;
  // The guns come once each, in the first two weeks. After that the gift alternates between health
  // kits and grenades.
  const char* expected[] = {"SRS A2", "AM Rifle", "Health Kits", "Grenades", "Health Kits", "Grenades", "Health Kits"};
  // Each round is one week: setDay7 puts the gift into the calendar's seventh reward, and the
  // claim credits it, records its name and moves the rotation on.
  for (const char* gift : expected) {
    f.manager->setDay7();
    EXPECT_EQ(f.calendar->rewards[6].unit, gift) << "rotation " << eng::Prefs::getInt(PrefKeys::day7GiftPref);
    f.manager->OnClaimPrizeDailyRewards(7);
    EXPECT_EQ(eng::Prefs::getString(PrefKeys::day7GiftLastPreviousPref), gift);
  }
  // The rotation at its start, with the guns owned already.
  eng::Prefs::setInt(PrefKeys::day7GiftPref, 0);
  eng::Prefs::setString(PrefKeys::SRS_A2, "Purchased");
  eng::Prefs::setString(PrefKeys::AM_Rifle, "Purchased");
  // Rotation 0 would give the first gun and rotation 1 the second. As both are owned, each turn
  // gives its own replacement: health kits for the first, grenades for the second.
  f.manager->setDay7();
  EXPECT_EQ(f.calendar->rewards[6].unit, "Health Kits");
  eng::Prefs::setInt(PrefKeys::day7GiftPref, 1);
  f.manager->setDay7();
  EXPECT_EQ(f.calendar->rewards[6].unit, "Grenades");
  // A claimed day 7 keeps showing what it gave.
  eng::Prefs::setString(PrefKeys::day7GiftLastPreviousPref, "AM Rifle");
  // The rotation still stands at 1, which just gave grenades, so "AM Rifle" can only come from the
  // recorded name of the last gift.
  f.manager->setDay7PrevGun();
  EXPECT_EQ(f.calendar->rewards[6].unit, "AM Rifle");
}

TEST(DailyRewardsInterface, the_network_time_decides_the_day_and_a_clock_set_forward_earns_nothing) {
  // Claimed yesterday evening by the network's clock; the phone's clock was
  // moved two days on.
  Window f(true);
  eng::Prefs::setString(PrefKeys::LastRewardTime, "2026-12-20T12:00:00.0000000-05:00");
  eng::Prefs::setInt(PrefKeys::LastReward, 3);
  // The network clock's result is kept for the whole run. Without the reset the second menu would
  // go on with the earlier answer and never ask for the new time.
  CloudClockBuilder::reset();
  eng::kits::fakes().web.setTime("2026-12-20T13:30:00.000000-05:00");
  // By the network 1 h 30 min have passed since the stored claim, so nothing is due. By the device
  // clock more than two days have passed, which would offer day 4.
  eng::Calendar::advance(48 * 3600.0);
  f.build(true);
  ASSERT_TRUE(f.calendar->isInitialized);
  EXPECT_EQ(f.calendar->availableReward, 0);
  EXPECT_TRUE(f.h.logged("Time Cloud Clock: 2026/12/20 13:30:"));
  EXPECT_EQ(eng::kits::fakes().web.requests().front(), "https://one.example/now");
}

TEST(DailyRewardsInterface, an_unreadable_network_time_fails_that_clock_and_the_next_is_asked) {
  // The first address gets a well-formed reply whose time cannot be read; the second gets the
  // general answer with a valid time.
  Window f(true, [](eng::kits::FakeWeb& web) {
    web.setBody("https://one.example/now", R"({"currentDateTime": "half past one"})");
    web.setTime("2026-12-21T13:30:00.000000-05:00");
  });
  EXPECT_TRUE(f.h.logged("Error Loading Cloud Clock: https://one.example/now Error:"));
  EXPECT_EQ(CloudClockBuilder::currentState, CloudClockBuilder::Done);
  EXPECT_TRUE(f.calendar->isInitialized);
  EXPECT_TRUE(f.panel->activeSelf());
  // The first clock is asked once although two attempts are allowed: a reply that arrives but
  // cannot be read leads straight to the next clock, unlike a failed connection.
  ASSERT_EQ(eng::kits::fakes().web.requests().size(), 2u);
  EXPECT_EQ(eng::kits::fakes().web.requests()[1], "https://two.example/now");
}

TEST(DailyRewardsInterface, when_every_clock_fails_the_window_stays_hidden_for_the_run) {
  Window f(true, [](eng::kits::FakeWeb& web) { web.setError("HTTP/1.1 500 Internal Server Error"); });
  EXPECT_TRUE(f.calendar->isErrorConnect);
  EXPECT_FALSE(f.panel->activeSelf());
  EXPECT_TRUE(f.h.logged("Error Loading Cloud Clock https://one.example/now. Retrying connection 2"));
  EXPECT_TRUE(f.h.logged("Error Loading Cloud Clock: https://two.example/now Error:HTTP/1.1 500 Internal Server Error"));
  EXPECT_EQ(eng::kits::fakes().web.requests().size(), 4u) << "two services, two attempts each";
  // Read before the second menu opens, so that the last check can show that the stored day has not
  // moved.
  const int claims = eng::Prefs::getInt(PrefKeys::LastReward);

  // The next menu of the run does not ask again and stays hidden too, even
  // with the network back.
  eng::kits::fakes().web.setTime("2026-12-21T13:30:00.000000-05:00");
  // The failure is kept outside the scene, so the request count stays at 4 even though the network
  // would answer now.
  f.build(true);
  EXPECT_FALSE(f.panel->activeSelf());
  EXPECT_EQ(eng::kits::fakes().web.requests().size(), 4u);
  // The button is hidden with its window, so the handler is called directly to show that it
  // refuses by itself.
  f.window->OnClaimClick();
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::LastReward), claims) << "nothing can be claimed";
}

}  // namespace
