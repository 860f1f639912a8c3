/*
 * Checks a static facade for ads and analytics, where game code calls an entry and the entry
 * forwards to a function slot that may be empty, may throw or may be barred while offline. Most
 * cases bind a slot, set the network state and the reward kind, clear the log, call the entry and
 * then compare the calls and the exact log lines. UIHandlerV2::rewardIndex links the two halves of
 * a rewarded video: it decides which slot a request reaches, and later which reward a completed
 * video grants. The slots, flags and reward index are static, so a case that loops must reset what
 * the previous round left behind.
 */
#include "game/core/AdsAdopter.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "game/core/deviceinfo.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/menus/GunSelectionManager.h"
#include "game/menus/UIHandlerV2.h"
#include "game/services/SpinWheelManager.h"
#include "game/services/adsManager.h"
#include "tests/support/SimHarness.h"

namespace {

using Body = std::function<void()>;

// Returns the text of the whole log in order. The comparisons are exact, so lines left from setup
// would fail them unless the log is cleared before the call under test.
std::vector<std::string> logTexts() {
  std::vector<std::string> out;
  for (const eng::LogLine& l : eng::Log::lines()) out.push_back(l.text);
  return out;
}

// Turns the table's empty text into an empty list, so that "logs nothing" compares like any other
// expectation. The pointer is dereferenced and must not be null.
std::vector<std::string> linesOf(const char* line) {
  return *line ? std::vector<std::string>{line} : std::vector<std::string>{};
}

// One facade entry: how to bind a body into its slot (an empty body empties
// it), how to call the entry, and what it logs.
struct Entry {
  const char* name;
  // Passing nullptr must leave the slot truly empty, because the entries log differently for an
  // empty slot and for a filled one.
  std::function<void(Body)> bind;
  Body call;
  // True if the entry does nothing at all while offline: it neither calls its slot nor logs, even
  // when the slot is empty.
  bool onlineOnly;
  const char* invokedLine;  // "" = nothing logged
  const char* nullLine;     // "" = nothing logged
};

// The returned function keeps a reference to the slot, not a copy, so the slot must outlive it.
// The facade's static slots do. Moving in an empty body empties the slot.
std::function<void(Body)> plain(AdsDelegate& slot) {
  return [&slot](Body body) { slot = std::move(body); };
}
// The body is tested before it is wrapped. A lambda around an empty body would itself count as a
// filled slot, and calling it would throw std::bad_function_call instead of taking the null path.
std::function<void(Body)> withText(FirebaseLogDelegate& slot) {
  return [&slot](Body body) { slot = body ? FirebaseLogDelegate([body](const std::string&) { body(); }) : nullptr; };
}
// Same guard as for the text slot. The number and the text are dropped here, since the table
// checks only that the call arrives.
std::function<void(Body)> withLevel(FirebaseEventLogsDelegate& slot) {
  return [&slot](Body body) {
    slot = body ? FirebaseEventLogsDelegate([body](int, const std::string&) { body(); }) : nullptr;
  };
}
// Takes no slot argument because it writes the one panel slot directly.
std::function<void(Body)> withPanel() {
  return [](Body body) {
    AdsAdopter::preRewardPanelDel =
        body ? AdsDelegateWithParameters([body](const std::string&, const std::string&) { body(); }) : nullptr;
  };
}

// Builds one row per facade entry. Entries with arguments or with routing are wrapped in lambdas,
// so that each row can be called the same way. The log texts are literal expectations and have to
// change together with the facade's own messages.
std::vector<Entry> entries() {
  using A = AdsAdopter;
  return {
      {"showBanner", plain(A::bannerDel), A::showBanner, true, "banner delegate Invoked", "banner delegate is null"},
      {"hideBanner", plain(A::hideBannerDel), A::hideBanner, false, "hide banner delegate Invoked",
       "hide banner delegate is null"},
      {"reqBanner", plain(A::reqBannerDel), A::reqBanner, true, "reqBannerDel delegate Invoked",
       "reqBannerDel delegate is null"},
      {"showRectBanner", plain(A::showRectBannerDel), A::showRectBanner, false, "rectBanner delegate Invoked",
       "rectBanner delegate is null"},
      {"hideRectBanner", plain(A::hideRectBannerDel), A::hideRectBanner, false, "hideRectBannerDel delegate Invoked",
       "hideRectBannerDel delegate is null"},
      {"showInterstitial", plain(A::InterstitialDel), A::showInterstitial, true, "Interstitial delegate Invoked",
       "Interstitial delegate is null"},
      {"showInterstitial2", plain(A::Interstitial2Del), A::showInterstitial2, true, "Interstitial2 delegate Invoked",
       "Interstitial2 delegate is null"},
      {"reqInterstitial", plain(A::reqInterstitialDel), A::reqInterstitial, true,
       "reqInterstitialDel delegate Invoked", "reqInterstitialDel delegate is null"},
      {"reqInterstitial2", plain(A::reqInterstitial2Del), A::reqInterstitial2, true,
       "reqInterstitial2Del delegate Invoked", "reqInterstitial2Del delegate is null"},
      {"showRewarded (gun video)", plain(A::rewardedDel),
       [] {
         // Kind 9 goes straight to the rewarded slot. With kind 1, for example, the call would
         // reach the panel slot and this row would count no call.
         UIHandlerV2::rewardIndex = 9;
         A::showRewarded();
       },
       true, "rewarded delegate Invoked", "rewarded delegate is null"},
      {"showPreRewardedPanel (revive)", withPanel(),
       [] {
         // Kind 1 has a heading, so the panel slot is really called. Kind 0 would log the same
         // line without calling it, and the count of 1 would fail.
         UIHandlerV2::rewardIndex = 1;
         A::showPreRewardedPanel();
       },
       true, "pre rewarded panel delegate Invoked", "pre rewarded panel delegate is null"},
      {"reqRewarded", plain(A::reqRewardedDel), A::reqRewarded, true, "reqRewardedDel delegate Invoked",
       "reqRewardedDel delegate is null"},
      {"admobSdkInit", plain(A::admobSdkInitDel), A::admobSdkInit, false, "admobSdkInitDel delegate Invoked",
       "admobSdkInitDel delegate is null"},
      {"destroyAllAds", plain(A::destroyAllAdsDel), A::destroyAllAds, false, "destroyAllAdsDel delegate Invoked",
       "destroyAllAds delegate is null"},
      {"lowFPSSetting", plain(A::lowFPSSettingDel), A::lowFPSSetting, false, "lowFPSSettingDel delegate Invoked",
       "lowFPSSettingDel delegate is null"},
      {"checkAndsetDeviceForLowFPS", plain(A::checkAndsetDeviceForLowFPSDel), A::checkAndsetDeviceForLowFPS, false,
       "checkAndsetDeviceForLowFPSDel delegate Invoked", "checkAndsetDeviceForLowFPSDel delegate is null"},
      {"loadAppOpenAd", plain(A::loadAppOpenAdDel), A::loadAppOpenAd, true, "loadAppOpenAdDel delegate Invoked", ""},
      {"showAppOpenAd", plain(A::showAppOpenAdDel), A::showAppOpenAd, true, "showAppOpenAdDel delegate Invoked", ""},
      {"log", withText(A::firebaseLogDel), [] { A::log("game_started"); }, false, "", ""},
      {"LogLevelLoad", withLevel(A::firebaseLogLevelLoadDel), [] { A::LogLevelLoad(3, "classic"); }, false, "", ""},
      {"LogLevelCompleted", withLevel(A::firebaseLogLevelCompleteDel), [] { A::LogLevelCompleted(3, "classic"); },
       false, "", ""},
      {"LogLevelFailed", withLevel(A::firebaseLogLevelFailDel), [] { A::LogLevelFailed(3, "classic"); }, false, "",
       ""},
      {"initializeFirebase", plain(A::initializeFirebaseDel), A::initializeFirebase, false,
       "initializeFirebaseDel delegate Invoked", "initializeFirebaseDel delegate is null"},
  };
}

// Takes every table row through three slot states and two network states, six combinations each,
// and checks both the number of calls and the full log for each one.
TEST(AdsAdopter, every_entry_calls_its_slot_and_logs_by_slot_state_and_network) {
  eng::test::SimHarness h;
  enum class Slot { Empty, Filled, Throwing };
  for (const Entry& e : entries()) {
    for (Slot slot : {Slot::Empty, Slot::Filled, Slot::Throwing}) {
      for (bool online : {true, false}) {
        int calls = 0;
        if (slot == Slot::Empty) e.bind(nullptr);
        if (slot == Slot::Filled) e.bind([&calls] { ++calls; });
        // The counter rises before the throw, so a slot that fails still counts as called once.
        if (slot == Slot::Throwing) e.bind([&calls] {
            ++calls;
            throw std::runtime_error("slot failed");
          });
        eng::Platform::setNetworkReachable(online);
        // Cleared after binding and after the network switch, so that only lines from the call
        // itself remain.
        eng::Log::clear();

        e.call();

        // Offline, showBanner is not reached and must give 0 calls and no lines. hideBanner is not
        // limited to online use, so it is still called and still logs.
        const bool reached = online || !e.onlineOnly;
        std::vector<std::string> expected;
        if (reached && slot == Slot::Empty) expected = linesOf(e.nullLine);
        if (reached && slot == Slot::Filled) expected = linesOf(e.invokedLine);
        // The caught message is the only line expected. The "Invoked" text must therefore not
        // appear when the slot throws, and this holds also for the analytics rows, which otherwise
        // log nothing.
        if (reached && slot == Slot::Throwing) expected = {"exception caught Safely: slot failed"};
        const char* slotName = slot == Slot::Empty ? "empty" : slot == Slot::Filled ? "filled" : "throwing";
        const std::string label = std::string(e.name) + ", " + slotName + (online ? ", online" : ", offline");
        EXPECT_EQ(calls, reached && slot != Slot::Empty ? 1 : 0) << label;
        EXPECT_EQ(logTexts(), expected) << label;
        // The bound body refers to calls, a local of this round. Left in its static slot, it would
        // refer to a dead variable once the round ends.
        e.bind(nullptr);
      }
    }
  }
}

// An int does not derive from std::exception, so a handler for that type alone would let it
// through. There is no what() text to print, hence the fixed wording.
TEST(AdsAdopter, a_slot_throwing_something_other_than_an_exception_is_caught_too) {
  eng::test::SimHarness h;
  AdsAdopter::bannerDel = [] { throw 42; };
  AdsAdopter::showBanner();
  EXPECT_EQ(logTexts(), std::vector<std::string>{"exception caught Safely: unknown exception"});
}

TEST(AdsAdopter, analytics_entries_pass_their_event_to_their_own_slot) {
  eng::test::SimHarness h;
  std::vector<std::string> events;
  // Each recorder puts its slot's name in front of the event, so an entry wired to a wrong slot
  // shows up as a wrong prefix and not just as a call. The events list is held by reference and
  // must outlive the bound slots' use.
  auto record = [&events](const char* slot) {
    return [&events, slot](int n, const std::string& s) { events.push_back(std::string(slot) + " " + std::to_string(n) + " " + s); };
  };
  AdsAdopter::firebaseLogDel = [&events](const std::string& s) { events.push_back("log " + s); };
  AdsAdopter::firebaseLogLevelLoadDel = record("load");
  AdsAdopter::firebaseLogLevelCompleteDel = record("complete");
  AdsAdopter::firebaseLogLevelFailDel = record("fail");

  AdsAdopter::log("privacy_accepted");
  AdsAdopter::LogLevelLoad(4, "classic");
  AdsAdopter::LogLevelCompleted(5, "sniper");
  AdsAdopter::LogLevelFailed(6, "tdm");
  // The extra parentheses keep the commas inside the braces from being read as separate macro
  // arguments.
  EXPECT_EQ(events, (std::vector<std::string>{"log privacy_accepted", "load 4 classic", "complete 5 sniper",
                                              "fail 6 tdm"}));
}

// Walks the reward kinds 0 to 11 and checks which of two ways each takes: straight to the video
// slot, or through the panel entry with a heading and a description.
TEST(AdsAdopter, show_rewarded_routes_by_reward_kind) {
  eng::test::SimHarness h;
  int videos = 0;
  std::vector<std::pair<std::string, std::string>> panels;
  AdsAdopter::rewardedDel = [&videos] { ++videos; };
  AdsAdopter::preRewardPanelDel = [&panels](const std::string& t, const std::string& d) { panels.emplace_back(t, d); };

  struct Case {
    int kind;
    // True for kinds 6, 9 and 10, which skip the panel and call the video slot at once.
    bool direct;
    const char* heading;  // "" = the panel entry runs but opens nothing
    const char* description;
  };
  const std::vector<Case> cases{
      {0, false, "", ""},
      {1, false, "WATCH VIDEO FOR LIFE", "WATCH VIDEO AD TO GET ANOTHER CHANCE"},
      {2, false, "WATCH VIDEO TO SKIP", "WATCH VIDEO AD TO SKIP THIS LEVEL"},
      {3, false, "", ""},
      {4, false, "", ""},
      {5, false, "WATCH VIDEO FOR 2X REWARD", "WATCH VIDEO AD TO GET DOUBLE REWARD"},
      {6, true, "", ""},
      {7, false, "WATCH VIDEO FOR HEALTH", "WATCH VIDEO AD TO GET EXTRA HEALTH"},
      {8, false, "WATCH VIDEO FOR EXTRA GRENADES", "WATCH VIDEO AD TO GET EXTRA GRENADES"},
      {9, true, "", ""},
      {10, true, "", ""},
      {11, false, "", ""},
  };
  for (const Case& c : cases) {
    UIHandlerV2::rewardIndex = c.kind;
    // Counters and log start afresh for each kind, so a call made for one kind cannot satisfy the
    // next.
    videos = 0;
    panels.clear();
    eng::Log::clear();
    AdsAdopter::showRewarded();
    EXPECT_EQ(videos, c.direct ? 1 : 0) << "kind " << c.kind;
    std::vector<std::pair<std::string, std::string>> expectedPanels;
    if (*c.heading) expectedPanels.emplace_back(c.heading, c.description);
    EXPECT_EQ(panels, expectedPanels) << "kind " << c.kind;
    // Exactly one line is expected for each kind. Kinds 0, 3, 4 and 11 also log the panel line
    // although the panel slot receives nothing, so that line does not prove that a panel opened.
    EXPECT_EQ(logTexts(), std::vector<std::string>{c.direct ? "rewarded delegate Invoked"
                                                            : "pre rewarded panel delegate Invoked"})
        << "kind " << c.kind;
  }

  // The same kinds are repeated offline. Nothing is reset inside this loop, because the totals
  // must stay at zero across all of them.
  eng::Platform::setNetworkReachable(false);
  eng::Log::clear();
  videos = 0;
  panels.clear();
  for (const Case& c : cases) {
    UIHandlerV2::rewardIndex = c.kind;
    AdsAdopter::showRewarded();
  }
  EXPECT_EQ(videos, 0);
  EXPECT_TRUE(panels.empty());
  EXPECT_TRUE(eng::Log::lines().empty());
}

// Binds no slot and does not clear the log, so it depends on both being empty once the harness is
// made. Kind 1 takes the panel route, which is why the panel's null message is expected.
TEST(AdsAdopter, show_rewarded_with_nothing_bound_grants_nothing) {
  eng::test::SimHarness h;
  UIHandlerV2::rewardIndex = 1;
  AdsAdopter::showRewarded();
  EXPECT_EQ(logTexts(), std::vector<std::string>{"pre rewarded panel delegate is null"});
  EXPECT_FALSE(AccessibleObjectsHandler::lifeSavedBool);
}

// The owners of the reward flags and the screens the dispatch reaches, as
// the scenes would hold them.
struct RewardFixture {
  // Must stay the first member. The references below are initialised from its world in declaration
  // order, and it is destroyed after them.
  eng::test::SimHarness h;
  eng::GameObject& adsPanel = h.world().create("preWatchVideoPanel");
  eng::GameObject& wheelPanel = h.world().create("spinPreWatchVideoPanel");
  adsManager& manager = h.world().create("adsManager").addComponent<adsManager>();
  SpinWheelManager& wheel = h.world().create("SpinWheel").addComponent<SpinWheelManager>();
  int spinChecks = 0;
  // Holds the flag's value at the moment of the check, since the flag itself is already false
  // again when the test looks.
  bool watchFlagAtCheck = false;

  RewardFixture() {
    manager.preWatchVideoPanel = &adsPanel;
    adsManager::Instance = &manager;
    wheel.preWatchVideoPanel = &wheelPanel;
    SpinWheelManager::Instance = &wheel;
    // The callback captures this, so a copied or moved fixture would leave it pointing at the old
    // object.
    wheel.method("CheckAndSpinWheelAfterVideo", [this] {
      ++spinChecks;
      // The order matters: the flag is recorded first and then cleared. Swapped, the record would
      // always be false.
      watchFlagAtCheck = wheel.watchVideoForSpinWheelBool;
      wheel.watchVideoForSpinWheelBool = false;
    });
  }
};

// Pairs a reward kind with the static flag it sets. The pointer lets one loop both reset and check
// flags that live in different classes.
struct RewardFlag {
  int kind;
  bool* flag;
  const char* name;
};
// Kinds 0, 3, 4 and 11 are absent because they set none of these flags. Kind 10 is absent because
// its reward goes through the spin wheel.
const std::vector<RewardFlag> kRewardFlags{
    {1, &AccessibleObjectsHandler::lifeSavedBool, "lifeSavedBool"},
    {2, &AccessibleObjectsHandler::skipLevelRewardBool, "skipLevelRewardBool"},
    {5, &AccessibleObjectsHandler::doubleRewardBool, "doubleRewardBool"},
    {6, &GunSelectionManager::lessCashWatchVideoRewardBool, "lessCashWatchVideoRewardBool"},
    {7, &AccessibleObjectsHandler::healthKitReward, "healthKitReward"},
    {8, &AccessibleObjectsHandler::grenadeReward, "grenadeReward"},
    {9, &GunSelectionManager::gunRewardBool, "gunRewardBool"},
};

TEST(AdsAdopter, completed_video_sets_the_reward_flag_of_its_kind_only) {
  RewardFixture f;
  for (int kind = 0; kind <= 11; ++kind) {
    // All flags are cleared for each kind. Otherwise the flag granted for kind 1 would still be
    // set when kind 2 is checked.
    for (const RewardFlag& r : kRewardFlags) *r.flag = false;
    // Both panels are shown again, so that finding one hidden afterwards can only come from this
    // call.
    f.adsPanel.setActive(true);
    f.wheelPanel.setActive(true);
    f.spinChecks = 0;
    AdsAdopter::adDisplaying = true;
    UIHandlerV2::rewardIndex = kind;

    AdsAdopter::rewardedVideoComplete();

    EXPECT_FALSE(AdsAdopter::adDisplaying) << "kind " << kind;
    EXPECT_FALSE(f.adsPanel.activeSelf()) << "kind " << kind;
    // Each flag is compared for each kind. For kind 5 doubleRewardBool must be true and the other
    // six false; for kind 0 all seven must be false.
    for (const RewardFlag& r : kRewardFlags) EXPECT_EQ(*r.flag, r.kind == kind) << "kind " << kind << " " << r.name;
    const bool spin = kind == 10;
    EXPECT_EQ(f.spinChecks, spin ? 1 : 0) << "kind " << kind;
    // The wheel's own panel closes for kind 10 alone, while the manager's panel closes for every
    // kind.
    EXPECT_EQ(f.wheelPanel.activeSelf(), !spin) << "kind " << kind;
    if (spin) {
      EXPECT_TRUE(f.watchFlagAtCheck) << "the wheel counts the video with its flag set";
    }
  }
}

// Covers two absences in turn: first no manager exists for a kind 5 video, then the wheel is gone
// for a kind 10 video. In both the ad must still be marked as over.
TEST(AdsAdopter, completed_video_without_manager_or_wheel_still_grants_what_it_can) {
  eng::test::SimHarness h;
  AdsAdopter::adDisplaying = true;
  UIHandlerV2::rewardIndex = 5;
  AdsAdopter::rewardedVideoComplete();
  EXPECT_FALSE(AdsAdopter::adDisplaying);
  EXPECT_TRUE(AccessibleObjectsHandler::doubleRewardBool);

  // A spin-wheel video whose wheel left with its scene: the ad is over and
  // nothing else is granted in its place.
  eng::GameObject& wheelObject = h.world().create("SpinWheel");
  SpinWheelManager::Instance = &wheelObject.addComponent<SpinWheelManager>();
  h.world().destroy(&wheelObject);
  // One frame passes so that the destruction takes effect and Instance reads as null. The
  // assertion ends the test if it does not, as the rest would then exercise a living wheel.
  h.frames(1);
  ASSERT_FALSE(SpinWheelManager::Instance);
  for (const RewardFlag& r : kRewardFlags) *r.flag = false;
  AdsAdopter::adDisplaying = true;
  UIHandlerV2::rewardIndex = 10;
  eng::Log::clear();
  AdsAdopter::rewardedVideoComplete();
  EXPECT_FALSE(AdsAdopter::adDisplaying);
  for (const RewardFlag& r : kRewardFlags) EXPECT_FALSE(*r.flag) << r.name;
  // The missing wheel is passed over silently, without a log line.
  EXPECT_TRUE(eng::Log::lines().empty());
}

TEST(AdsAdopter, rerequest_recomputes_the_tier_resets_the_request_flags_and_refills_the_slots) {
  RewardFixture f;
  int refills = 0;
  // The registered method counts its calls and binds one slot, so the test can tell both that the
  // refill ran and that its result is still there at the end.
  f.manager.method("delegatesAssignmentToBeInvoked", [&refills] {
    ++refills;
    AdsAdopter::bannerDel = [] {};
  });
  {
    eng::World::BuildScope scope(f.h.world());
    deviceinfo& info = f.h.world().create("deviceinfo").addComponent<deviceinfo>();
    info.simulateAndTest = true;
    info.deviceLevelSimulation = 6;
  }
  // Set after the component exists, so the 6 expected below has to come from the re-request and
  // not from creating the component.
  deviceinfo::deviceLevel = 1;  // as the low-frame-rate switch leaves it
  // All the request flags start as true, because a reset of flags that were already false would
  // prove nothing.
  AdsAdopter::interstitial2InitDone = AdsAdopter::interstitialInitDone = AdsAdopter::bannerAdsRequestDone = true;
  GunSelectionManager::rewardedVideoLoadAttemptDone = true;
  eng::Log::clear();

  AdsAdopter::SetAdsBoolsForRerequest();

  EXPECT_EQ(logTexts(), std::vector<std::string>{"FPS Improved and Re-request Ads"});
  EXPECT_EQ(deviceinfo::deviceLevel, 6);
  EXPECT_FALSE(AdsAdopter::interstitial2InitDone);
  EXPECT_FALSE(AdsAdopter::interstitialInitDone);
  EXPECT_FALSE(AdsAdopter::bannerAdsRequestDone);
  EXPECT_FALSE(GunSelectionManager::rewardedVideoLoadAttemptDone);
  EXPECT_EQ(refills, 1);
  EXPECT_TRUE(AdsAdopter::bannerDel);
}

// With no device info there is no tier to recompute, so the level stays at 1. The missing helpers
// must not stop the flag from being reset.
TEST(AdsAdopter, rerequest_without_device_info_or_manager_still_resets_the_flags) {
  eng::test::SimHarness h;
  deviceinfo::deviceLevel = 1;
  AdsAdopter::interstitialInitDone = true;
  AdsAdopter::SetAdsBoolsForRerequest();
  EXPECT_FALSE(AdsAdopter::interstitialInitDone);
  EXPECT_EQ(deviceinfo::deviceLevel, 1);
}

TEST(AdsAdopter, low_frame_rate_clear_empties_only_the_show_slots) {
  eng::test::SimHarness h;
  using A = AdsAdopter;
  int hides = 0;
  // Fills the slots first, so that an empty one afterwards was emptied by the clear, and a filled
  // one was spared by it.
  for (AdsDelegate* slot :
       {&A::bannerDel, &A::reqBannerDel, &A::reqRectBannerDel, &A::showRectBannerDel, &A::InterstitialDel,
        &A::reqInterstitialDel, &A::Interstitial2Del, &A::reqInterstitial2Del, &A::rewardedDel, &A::reqRewardedDel,
        &A::hideRectBannerDel, &A::initializeFirebaseDel, &A::loadAppOpenAdDel, &A::showAppOpenAdDel,
        &A::destroyAllAdsDel, &A::lowFPSSettingDel, &A::checkAndsetDeviceForLowFPSDel, &A::admobSdkInitDel})
    *slot = [] {};
  // Bound apart from the others because its calls are counted at the end.
  A::hideBannerDel = [&hides] { ++hides; };
  A::preRewardPanelDel = [](const std::string&, const std::string&) {};
  A::firebaseLogDel = [](const std::string&) {};
  A::firebaseLogLevelLoadDel = A::firebaseLogLevelFailDel = A::firebaseLogLevelCompleteDel =
      [](int, const std::string&) {};

  A::clearAllDelsForLowFPS();

  for (const AdsDelegate* slot : {&A::bannerDel, &A::Interstitial2Del, &A::rewardedDel, &A::showAppOpenAdDel,
                                  &A::showRectBannerDel, &A::InterstitialDel})
    EXPECT_FALSE(*slot);
  EXPECT_FALSE(A::preRewardPanelDel);
  // Slots that request, load, hide or set up stay bound. A banner already on screen can thus still
  // be hidden after the clear.
  for (const AdsDelegate* slot :
       {&A::reqBannerDel, &A::reqRectBannerDel, &A::reqInterstitialDel, &A::reqInterstitial2Del, &A::reqRewardedDel,
        &A::hideBannerDel, &A::hideRectBannerDel, &A::initializeFirebaseDel, &A::loadAppOpenAdDel,
        &A::destroyAllAdsDel, &A::lowFPSSettingDel, &A::checkAndsetDeviceForLowFPSDel, &A::admobSdkInitDel})
    EXPECT_TRUE(*slot);
  EXPECT_TRUE(A::firebaseLogDel && A::firebaseLogLevelLoadDel && A::firebaseLogLevelFailDel &&
              A::firebaseLogLevelCompleteDel);

  eng::Log::clear();
  // Shows the effect through the entries: a cleared show slot takes the null path, while the hide
  // slot still runs once.
  A::showBanner();
  A::hideBanner();
  EXPECT_EQ(logTexts(), (std::vector<std::string>{"banner delegate is null", "hide banner delegate Invoked"}));
  EXPECT_EQ(hides, 1);
}

TEST(AdsAdopter, creating_the_component_clears_the_app_open_blockers) {
  eng::test::SimHarness h;
  AdsAdopter::dontShowAppOpenAd = true;
  AdsAdopter::interstitialDisplaying = true;
  AdsAdopter::adDisplaying = true;
  // No frame is run before the checks, so adding the component has to clear the two flags by
  // itself.
  h.world().create("AdsAdopter").addComponent<AdsAdopter>();
  EXPECT_FALSE(AdsAdopter::dontShowAppOpenAd);
  EXPECT_FALSE(AdsAdopter::interstitialDisplaying);
  EXPECT_TRUE(AdsAdopter::adDisplaying) << "only the two app-open blockers are cleared";
}

}  // namespace
