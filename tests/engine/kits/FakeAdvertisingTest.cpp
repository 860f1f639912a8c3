/*
 * Tests the fake advertising kit through the interface a game uses: load an advert, attach
 * handlers, show it, and run frames so that the answers arrive. Events wait for a later frame, so
 * checks before and after a frame step tell the call from its answer. The fixture collects the
 * handlers' events as strings in one ordered list, while the fake side sets the scenario, closes
 * or clicks adverts and reports what is on screen. Trace lines serve as a second record of the
 * same steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/MainThread.h"
#include "engine/kits/Kits.h"
#include "engine/render/Screen.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

using kits::Ad;
using kits::AdError;
using kits::AdFill;
using kits::AdFormat;
using kits::AdPosition;
using kits::AdReward;
using kits::FakeAdvertising;
using kits::ScreenArea;

// Records the application focus the world's behaviours are told about.
class FocusWatcher : public Behaviour {
 public:
  std::vector<bool> focus;
  void onApplicationFocus(bool focused) override { focus.push_back(focused); }
};

// Members are initialised in the order written, so the harness is built before the references to
// the kits are taken. Keep it first.
struct AdsFixture : ::testing::Test {
  SimHarness h;
  kits::FakeAdvertising& fake = kits::fakes().ads;
  kits::Advertising& ads = kits::advertising();
  std::vector<std::string> events;  // what the game's handlers saw, in order

  // With 0 an advert stays on screen until a test calls closeShowing. A test of the timer sets its
  // own time afterwards.
  void SetUp() override { fake.setAutoCloseSeconds(0); }

  // Handlers are attached to an advert that load has already returned. That is early enough as
  // long as no frame has run, because the answer is still queued. The handlers capture the
  // fixture, and the reward amount is cut to a whole number, so 50 reads "reward coins 50".
  void listen(Ad& ad) {
    ad.events.loaded = [this] { events.push_back("loaded"); };
    ad.events.failedToLoad = [this](const AdError& e) { events.push_back("failed-to-load " + e.message); };
    ad.events.opened = [this] { events.push_back("opened"); };
    ad.events.closed = [this] { events.push_back("closed"); };
    ad.events.rewardEarned = [this](const AdReward& r) {
      events.push_back("reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
    };
    ad.events.failedToPresent = [this](const AdError& e) { events.push_back("failed-to-present " + e.message); };
    ad.events.clicked = [this] { events.push_back("clicked"); };
  }

  /// Loads an advert with the game's handlers and lets the answer arrive.
  std::shared_ptr<Ad> loaded(AdFormat format, std::string unit = "unit-1") {
    auto ad = ads.load(format, unit);
    listen(*ad);
    h.frames(1);
    return ad;
  }

  FocusWatcher& watchFocus() {
    GameObject& o = h.world().create("FocusWatcher");
    World::BuildScope scope(h.world());
    return o.addComponent<FocusWatcher>();
  }
};

// The kind and the whole text must match, so the expected lines spell out format, unit and any
// result.
bool adTraced(std::string_view text) {
  for (const TraceLine& l : Trace::lines())
    if (l.kind == "ad" && l.text == text) return true;
  return false;
}

TEST_F(AdsFixture, an_interstitial_loads_shows_and_closes_each_answer_on_a_later_frame) {
  FocusWatcher& focus = watchFocus();
  std::shared_ptr<Ad> got;
  bool answered = false;
  auto ad = ads.load(AdFormat::Interstitial, "unit-7", [&](std::shared_ptr<Ad> a, std::optional<AdError> e) {
    answered = true;
    got = std::move(a);
    EXPECT_FALSE(e);
  });
  listen(*ad);
  EXPECT_FALSE(answered) << "never inside the call";
  // The answer is waiting on the main-thread queue, which the next frame runs.
  EXPECT_GT(MainThread::pending(), 0u);
  h.frames(1);
  ASSERT_TRUE(answered);
  EXPECT_EQ(got, ad);
  EXPECT_TRUE(ad->canShow());
  EXPECT_FALSE(ad->responseInfo().empty());

  // The list still holds just "loaded" after show; opening, and the loss of focus that goes with
  // it, come with the next frame.
  ad->show();
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});
  h.frames(1);
  EXPECT_EQ(fake.showing(), ad.get());
  EXPECT_TRUE(ad->visible());
  EXPECT_EQ(focus.focus, std::vector<bool>{false});

  h.frames(10);
  EXPECT_EQ(fake.showing(), ad.get()) << "stays until closed";
  // The return value says that there was an advert to close. The closed event and the returning
  // focus follow a frame later, so "opened" is still the last event here.
  ASSERT_TRUE(fake.closeShowing());
  EXPECT_EQ(events.back(), "opened");
  h.frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opened", "closed"}));
  EXPECT_EQ(focus.focus, (std::vector<bool>{false, true}));
  EXPECT_EQ(fake.showing(), nullptr);
  EXPECT_FALSE(ad->canShow()) << "a full-screen advert shows once";

  // canShow writes its answer to the trace, so the two calls above account for the lines ending in
  // true and false.
  for (const char* line : {"load interstitial unit-7", "loaded interstitial unit-7", "canShow interstitial unit-7 true",
                           "show interstitial unit-7", "opened interstitial unit-7", "closed interstitial unit-7",
                           "canShow interstitial unit-7 false"})
    EXPECT_TRUE(adTraced(line)) << line;
}

TEST_F(AdsFixture, nofill_fails_every_load_with_an_error_on_the_next_frame) {
  fake.setFill(AdFill::NoFill);
  for (AdFormat format : {AdFormat::Banner, AdFormat::Rewarded, AdFormat::AppOpen}) {
    events.clear();
    std::optional<AdError> error;
    // Starts as the opposite of the expected result, so the check below passes just when the
    // completion ran and was given no advert.
    bool gotAd = true;
    auto ad = ads.load(format, "unit-2", [&](std::shared_ptr<Ad> a, std::optional<AdError> e) {
      gotAd = a != nullptr;
      error = e;
    });
    listen(*ad);
    EXPECT_TRUE(events.empty());
    h.frames(1);
    ASSERT_TRUE(error) << toString(format);
    EXPECT_EQ(error->code, 3);
    EXPECT_FALSE(gotAd);
    EXPECT_EQ(events, std::vector<std::string>{"failed-to-load No fill."});
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_FALSE(ad->canShow());
  }
  EXPECT_TRUE(adTraced("fill nofill"));
  EXPECT_TRUE(adTraced("failed-to-load rewarded unit-2 3 No fill."));
}

TEST_F(AdsFixture, a_rewarded_video_earns_its_reward_before_it_closes) {
  fake.setReward({"coins", 50});
  auto ad = loaded(AdFormat::Rewarded);
  ad->show();
  h.frames(1);
  // Without an argument the advert counts as watched to the end, and the reward is reported before
  // the close in the same frame.
  fake.closeShowing();
  h.frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opened", "reward coins 50", "closed"}));
  EXPECT_TRUE(adTraced("reward-earned rewarded unit-1 coins 50"));

  // Closed early: no reward.
  events.clear();
  // A second advert is needed because a full-screen one can be shown once.
  auto second = loaded(AdFormat::Rewarded);
  second->show();
  h.frames(1);
  fake.closeShowing(false);
  h.frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opened", "closed"}));
}

// In this scenario loading succeeds and canShow is true, and the failure comes after show. No
// advert reaches the screen, so focus never changes and closeShowing has nothing to close and
// returns false.
TEST_F(AdsFixture, fail_show_loads_but_full_screen_adverts_fail_to_present) {
  fake.setFill(AdFill::FailShow);
  FocusWatcher& focus = watchFocus();
  auto ad = loaded(AdFormat::Interstitial);
  EXPECT_TRUE(ad->canShow());
  ad->show();
  h.frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "failed-to-present The advert failed to present."}));
  EXPECT_EQ(fake.showing(), nullptr);
  EXPECT_TRUE(focus.focus.empty());
  EXPECT_FALSE(fake.closeShowing());

  auto banner = loaded(AdFormat::Banner);
  banner->show();
  // The banner counts as visible straight after show, with no frame run, unlike a full-screen
  // advert.
  EXPECT_EQ(fake.visibleBanners(AdFormat::Banner), 1) << "banners show as with fill";
  EXPECT_TRUE(adTraced("fill fail-show"));
}

// Readiness is not judged again when the answers are delivered: the early show fails although
// "loaded" arrives before it in the same frame.
TEST_F(AdsFixture, showing_an_advert_that_is_not_ready_or_while_another_is_on_screen_fails_to_present) {
  auto early = ads.load(AdFormat::Interstitial, "unit-1");
  listen(*early);
  early->show();  // before it has loaded; the answers come in the order asked
  h.frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "failed-to-present The advert is not ready or was already shown."}));

  events.clear();
  auto first = loaded(AdFormat::Rewarded);
  auto second = loaded(AdFormat::Interstitial);
  first->show();
  // The first advert has not opened yet, since no frame has run, but its request already takes the
  // screen and this one fails.
  second->show();
  h.frames(1);
  EXPECT_EQ(fake.showing(), first.get());
  EXPECT_EQ(events.back(), "failed-to-present Another advert is already on screen.");
}

// The two steps straddle the limit: 1.9 s is short of 2.0 s and 2.1 s is past it, with room for
// the frame that opening takes. The reward text is the fake's default, as no reward was set.
TEST_F(AdsFixture, an_advert_on_screen_closes_by_itself_after_the_auto_close_time) {
  fake.setAutoCloseSeconds(2.0);
  auto ad = loaded(AdFormat::Rewarded);
  ad->show();
  h.seconds(1.9);
  EXPECT_EQ(events.back(), "opened");
  h.seconds(0.2);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opened", "reward Reward 1", "closed"}));
}

TEST_F(AdsFixture, a_banner_loaded_and_hidden_at_once_is_never_visible_until_shown) {
  auto banner = ads.load(AdFormat::Banner, "unit-b", {}, kits::AdPosition::Top);
  listen(*banner);
  // Hiding comes before the load has answered and must hold through it: the banner ends up loaded
  // but not visible, and a click on it is refused.
  banner->hide();
  h.frames(1);
  EXPECT_TRUE(banner->isLoaded());
  EXPECT_FALSE(banner->visible());
  EXPECT_FALSE(fake.clickBanner(AdFormat::Banner));

  banner->show();
  EXPECT_TRUE(banner->visible());
  EXPECT_TRUE(fake.clickBanner(AdFormat::Banner));
  h.frames(1);
  EXPECT_EQ(events.back(), "clicked");
  EXPECT_TRUE(adTraced("load banner unit-b top"));
  EXPECT_TRUE(adTraced("hide banner unit-b"));
  EXPECT_TRUE(adTraced("clicked banner unit-b"));
}

// Destroying comes while the load is still queued, and that answer is dropped. The load still
// counts in loadCount, which records requests and not results.
TEST_F(AdsFixture, a_destroyed_advert_gets_no_more_answers) {
  auto ad = ads.load(AdFormat::MediumRectangle, "unit-r", {}, kits::AdPosition::BottomLeft);
  listen(*ad);
  ad->destroy();
  h.frames(2);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(ad->visible());
  EXPECT_TRUE(adTraced("destroy medium-rectangle unit-r"));
  EXPECT_EQ(fake.loadCount(AdFormat::MediumRectangle), 1);
}

TEST_F(AdsFixture, the_foreground_notice_follows_the_close_of_a_full_screen_advert) {
  std::vector<std::string> order;
  const int id = ads.subscribeAppState([&](kits::AppState s) {
    order.push_back(s == kits::AppState::Foreground ? "foreground" : "background");
  });
  auto ad = loaded(AdFormat::Interstitial);
  // Replaces the handler that loaded attached, so the close lands in the same list as the
  // foreground notice and their order can be compared.
  ad->events.closed = [&] { order.push_back("closed"); };
  ad->show();
  h.frames(1);
  fake.closeShowing();
  h.frames(1);
  // The change is queued like other answers, so the list still has two entries until the next
  // frame.
  fake.changeAppState(kits::AppState::Background);
  EXPECT_EQ(order, (std::vector<std::string>{"closed", "foreground"}));
  h.frames(1);
  EXPECT_EQ(order.back(), "background");

  ads.unsubscribeAppState(id);
  fake.changeAppState(kits::AppState::Foreground);
  h.frames(1);
  // Two notices and one close make three; the change after unsubscribing adds nothing.
  EXPECT_EQ(order.size(), 3u);
}

TEST_F(AdsFixture, initialising_completes_on_a_later_frame) {
  bool done = false;
  ads.initialize([&] { done = true; });
  EXPECT_FALSE(done);
  EXPECT_FALSE(ads.initialized());
  h.frames(1);
  EXPECT_TRUE(done && ads.initialized());
  EXPECT_TRUE(adTraced("initialize") && adTraced("initialized"));
}

// A 320 x 50 point banner is 880 x 137.5 pixels at 2.75. Centred it starts at (1920 - 880) / 2 =
// 520, and at the top at 1080 - 137.5 = 942.5, as y counts from the bottom. The 300 x 250
// rectangle is 825 x 687.5, which a 600 x 400 screen cuts down to its own size. Full-screen
// formats have no area.
TEST(FakeAdvertising, a_banner_sits_at_its_standard_size_where_its_position_puts_it) {
  SimHarness h;
  FakeAdvertising& ads = kits::fakes().ads;
  // 1920 x 1080 at 440 dpi: 2.75 pixels a point.
  EXPECT_EQ(ads.bannerArea(AdFormat::Banner, AdPosition::Top), (ScreenArea{520, 942.5f, 880, 137.5f}));
  EXPECT_EQ(ads.bannerArea(AdFormat::MediumRectangle, AdPosition::BottomLeft), (ScreenArea{0, 0, 825, 687.5f}));
  EXPECT_EQ(ads.bannerArea(AdFormat::Banner, AdPosition::BottomRight), (ScreenArea{1040, 0, 880, 137.5f}));
  EXPECT_FALSE(ads.bannerArea(AdFormat::Interstitial, AdPosition::Top));
  // Never larger than a small screen.
  Screen::setResolution(600, 400);
  EXPECT_EQ(ads.bannerArea(AdFormat::MediumRectangle, AdPosition::Center), (ScreenArea{0, 0, 600, 400}));
}

// The words must match exactly: "nofill" has no hyphen and "fail-show" has one.
TEST(AdFill, parses_the_scenario_words) {
  EXPECT_EQ(kits::parseAdFill("fill"), AdFill::Fill);
  EXPECT_EQ(kits::parseAdFill("nofill"), AdFill::NoFill);
  EXPECT_EQ(kits::parseAdFill("fail-show"), AdFill::FailShow);
  EXPECT_FALSE(kits::parseAdFill("no-fill"));
}

}  // namespace
}  // namespace eng::test
