/*
 * Exercises the advertising manager with its app-open, optimization and attribution companions
 * against fake kits. Game code reaches them through the static slots and flags of AdsAdopter,
 * which the manager fills half a second after it starts, so build() must come before a slot is
 * used. A typical test loads an advert, shows it, closes it through the fake kit and then follows
 * the flags, sound, cameras and cover until the game is running again. Rewards travel as static
 * flags that a level hub picks up, so tests that read those flags leave the hub out or disable it.
 */
#include "game/services/adsManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Calendar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/kits/Kits.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/core/AdsAdopter.h"
#include "game/core/SplashSceneController.h"
#include "game/core/deviceinfo.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/menus/UIHandlerV2.h"
#include "game/services/AdsOptimizationHandling.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/AppsFlyerManager.h"
#include "tests/support/SimHarness.h"

namespace {

using eng::kits::AdFill;
using eng::kits::AdFormat;

// The advertising object as the persistent holder carries it, on a good
// device whose player has accepted the privacy terms, with a level running.
class AdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::kits::fakes() = eng::kits::Fakes{};
    // Tests end an advert themselves through closeShowing(), so they decide the frame in which it
    // goes away.
    eng::kits::fakes().ads.setAutoCloseSeconds(0);
    eng::AudioListener::setPaused(false);
    // This flag is static and lets the start-up event out once only; left set by another test, it
    // would suppress the event here.
    adsManager::gameStartedLogged = false;
    // Tier 5 is above the limit of 2 below which the manager fills no slot. A test for a weak
    // device lowers it before build().
    deviceinfo::deviceLevel = 5;
    SplashSceneController::isPrivacyAccepted = true;
  }

  // Wires the manager and its companions on one object, with panel, notice and cover hidden at
  // first. The hub is optional because it consumes the reward flags, and attribution because
  // analytics has to work without it.
  void build(bool withHub = true, bool withAttribution = true) {
    eng::World& w = h.world();
    eng::GameObject& root = w.create("AdsManager");
    ads = &root.addComponent<adsManager>();
    ads->RewardedVideoAdID = "rewarded-unit";
    ads->InterstitialAdID = "interstitial-unit";
    ads->BannerAdID = "banner-unit";
    appOpen = &root.addComponent<AppOpenAdManager>();
    appOpen->AppOpenAdId = "app-open-unit";
    optimization = &root.addComponent<AdsOptimizationHandling>();
    if (withAttribution) root.addComponent<AppsFlyerManager>();
    panel = &w.create("PreWatchVideoPanel", &root.transform());
    panel->setActive(false);
    ads->preWatchVideoPanel = panel;
    ads->headingOfPreWatchVideo = &w.create("Heading", &panel->transform()).addComponent<eng::Text>();
    notice = &w.create("VideoNotAvailable", &root.transform());
    notice->setActive(false);
    ads->videoNotAvailable = notice;
    cover = &w.create("AfterAdDelayLoading", &root.transform());
    cover->setActive(false);
    optimization->afterAdDelayLoading = cover;
    if (withHub) {
      eng::GameObject& hubObject = w.create("Hub");
      hub = &hubObject.addComponent<AccessibleObjectsHandler>();
      camera = &w.create("Player Camera").addComponent<eng::Camera>();
      hub->playerData.mainCamera = camera;
      // The hub is published by hand, since the advertising code finds the level cameras through
      // this static pointer.
      AccessibleObjectsHandler::Instance = hub;
    }
    h.seconds(0.6);  // the slots are filled 0.5 s after the manager starts
  }

  // Requests a video and gives the fake kit two frames to deliver its answer, so a show that
  // follows finds the video loaded, or knows that it failed.
  void loadRewarded() {
    AdsAdopter::reqRewarded();
    h.frames(2);
  }

  eng::kits::FakeAdvertising& kit() { return eng::kits::fakes().ads; }

  eng::test::SimHarness h;
  adsManager* ads = nullptr;
  AppOpenAdManager* appOpen = nullptr;
  AdsOptimizationHandling* optimization = nullptr;
  AccessibleObjectsHandler* hub = nullptr;
  eng::Camera* camera = nullptr;
  eng::GameObject* panel = nullptr;
  eng::GameObject* notice = nullptr;
  eng::GameObject* cover = nullptr;
};

// Without a level hub the flag stays set, as no owner applies it.
TEST_F(AdsManagerTest, a_rewarded_video_closed_early_grants_its_reward_after_the_5_s_cover) {
  build(/*withHub=*/false);
  loadRewarded();
  UIHandlerV2::rewardIndex = 7;  // a health kit
  AdsAdopter::showRewarded();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(ads->headingOfPreWatchVideo->text, "WATCH VIDEO FOR HEALTH");
  // Called by name, as a button on the panel would do it; for a health kit showRewarded() only
  // opens the panel.
  ads->call("ShowRewardedVideoAd");
  h.frames(1);
  ASSERT_NE(kit().showing(), nullptr);
  EXPECT_TRUE(AdsAdopter::adDisplaying);
  EXPECT_TRUE(eng::AudioListener::isPaused());

  h.world().time().timeScale = 0.0f;  // the cover waits in real time
  // The video is closed with nothing earned, yet the reward is still expected after the cover: the
  // grant does not depend on the kit's earned signal.
  ASSERT_TRUE(kit().closeShowing(/*earned=*/false));
  h.frames(1);
  EXPECT_TRUE(cover->activeSelf());
  EXPECT_FALSE(eng::AudioListener::isPaused());
  EXPECT_FALSE(AdsAdopter::interstitialDisplaying);
  // One load came from loadRewarded() and one was started by the close.
  EXPECT_EQ(kit().loadCount(AdFormat::Rewarded), 2);  // the next video is on its way
  // With the frame above, this stays just short of the 5 s cover; the 0.3 s further down carries
  // it past the end. Until then both the reward and the end of adDisplaying have to wait.
  h.seconds(4.8);
  EXPECT_FALSE(AccessibleObjectsHandler::healthKitReward);
  EXPECT_TRUE(AdsAdopter::adDisplaying);
  h.seconds(0.3);
  EXPECT_TRUE(AccessibleObjectsHandler::healthKitReward);
  EXPECT_FALSE(AdsAdopter::adDisplaying);
  EXPECT_FALSE(cover->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(AdsManagerTest, every_level_reward_kind_sets_its_flag_once_the_cover_ends) {
  build(/*withHub=*/false);
  const std::pair<int, bool*> kinds[] = {{1, &AccessibleObjectsHandler::lifeSavedBool},
                                         {2, &AccessibleObjectsHandler::skipLevelRewardBool},
                                         {5, &AccessibleObjectsHandler::doubleRewardBool},
                                         {8, &AccessibleObjectsHandler::grenadeReward}};
  // Each pass waits 5.1 s in all after the close, so its cover has ended before the next video is
  // loaded.
  for (const auto& [kind, flag] : kinds) {
    SCOPED_TRACE(kind);
    loadRewarded();
    UIHandlerV2::rewardIndex = kind;
    // Calls the show step directly, since the panel before it makes no difference to the flag.
    ads->ShowRewardedVideoAd();
    h.frames(1);
    ASSERT_TRUE(kit().closeShowing(/*earned=*/false));
    h.seconds(4.9);
    EXPECT_FALSE(*flag);
    h.seconds(0.2);
    EXPECT_TRUE(*flag);
  }
}

TEST_F(AdsManagerTest, the_level_cameras_are_off_behind_a_rewarded_video_and_back_after_the_cover) {
  build();
  loadRewarded();
  UIHandlerV2::rewardIndex = 1;
  ads->ShowRewardedVideoAd();
  // Kind 1 is the revive reward, and this is marked as soon as the video is shown, before it
  // closes.
  EXPECT_TRUE(AdsAdopter::revivingPlayer);
  EXPECT_FALSE(camera->enabled());
  h.frames(1);
  kit().closeShowing(true);
  h.seconds(4.9);
  // Closing the video is not enough: the cameras stay off for as long as the cover hides the
  // level.
  EXPECT_FALSE(camera->enabled());
  h.seconds(0.2);
  EXPECT_TRUE(camera->enabled());
}

TEST_F(AdsManagerTest, a_skip_level_video_leaves_the_level_cameras_running) {
  build();
  loadRewarded();
  // Kind 2 leaves the level instead of resuming it, and its cameras are not switched off, unlike
  // those for kind 1.
  UIHandlerV2::rewardIndex = 2;
  ads->ShowRewardedVideoAd();
  EXPECT_TRUE(camera->enabled());
  EXPECT_TRUE(AdsAdopter::rewardedVideoAdDisplayedRecently);
}

TEST_F(AdsManagerTest, a_spin_wheel_video_is_granted_the_moment_it_closes) {
  build();
  loadRewarded();
  // Kind 10 needs no panel step: showRewarded() leads straight to the video, and its close brings
  // no cover, so adDisplaying falls at once.
  UIHandlerV2::rewardIndex = 10;
  AdsAdopter::showRewarded();
  h.frames(1);
  ASSERT_NE(kit().showing(), nullptr);
  kit().closeShowing(true);
  h.frames(1);
  EXPECT_FALSE(AdsAdopter::adDisplaying);
  EXPECT_FALSE(cover->activeSelf());
}

TEST_F(AdsManagerTest, no_fill_shows_the_notice_for_1_5_s_of_real_time_and_a_second_tap_does_not_restart_it) {
  // The fill is set before build() so that the very first request is already answered with no
  // advert.
  kit().setFill(AdFormat::Rewarded, AdFill::NoFill);
  build();
  loadRewarded();
  EXPECT_TRUE(h.logged("Rewarded ad failed to load an ad with error : No fill."));
  h.world().time().timeScale = 0.0f;
  UIHandlerV2::rewardIndex = 9;
  AdsAdopter::showRewarded();
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_TRUE(h.logged("Rewarded video ad Not Loaded"));
  // The second tap comes at 1.0 s and the check at 1.6 s. A notice still on its first timer ended
  // at 1.5 s; a restarted one would stay until 2.5 s.
  h.seconds(1.0);
  AdsAdopter::showRewarded();
  h.seconds(0.6);
  EXPECT_FALSE(notice->activeSelf());
  EXPECT_FALSE(AdsAdopter::adDisplaying);
}

TEST_F(AdsManagerTest, a_full_screen_advert_that_fails_to_present_leaves_the_game_running_and_grants_nothing) {
  // Given without a format, the fill covers the rewarded video and the interstitial tried later in
  // this test.
  kit().setFill(AdFill::FailShow);
  build();
  // The hub would apply a granted flag in its frame; here it must never be set.
  hub->setEnabled(false);
  loadRewarded();
  UIHandlerV2::rewardIndex = 5;
  ads->ShowRewardedVideoAd();
  // Six seconds outlast the 5 s cover, so a reward granted late would show up as well.
  h.seconds(6.0);
  EXPECT_FALSE(AdsAdopter::adDisplaying);
  EXPECT_FALSE(AdsAdopter::interstitialDisplaying);
  EXPECT_FALSE(AdsAdopter::rewardedVideoAdDisplayedRecently);
  EXPECT_FALSE(AccessibleObjectsHandler::doubleRewardBool);
  EXPECT_FALSE(eng::AudioListener::isPaused());
  EXPECT_TRUE(camera->enabled());

  AdsAdopter::reqInterstitial();
  h.frames(2);
  AdsAdopter::showInterstitial();
  h.frames(2);
  EXPECT_FALSE(AdsAdopter::adDisplaying);
  EXPECT_FALSE(AdsAdopter::interstitialDisplaying);
  EXPECT_TRUE(camera->enabled());
}

TEST_F(AdsManagerTest, the_pause_interstitial_brings_the_game_back_after_its_cover) {
  build();
  AdsAdopter::reqInterstitial();
  h.frames(2);
  // Marks the advert as the one shown over a paused game; its close then has to end the pause too.
  AdsAdopter::gamePaused = true;
  AdsAdopter::showInterstitial();
  h.frames(1);
  EXPECT_FALSE(camera->enabled());
  ASSERT_TRUE(kit().closeShowing());
  h.frames(1);
  EXPECT_FALSE(AdsAdopter::adDisplaying);
  // The advert itself is over at once, but the pause and the dark cameras last until the cover
  // ends 5 s later.
  EXPECT_TRUE(AdsAdopter::gamePaused);
  EXPECT_FALSE(camera->enabled());
  EXPECT_TRUE(cover->activeSelf());
  h.seconds(5.1);
  EXPECT_FALSE(AdsAdopter::gamePaused);
  EXPECT_TRUE(camera->enabled());
  EXPECT_EQ(kit().loadCount(AdFormat::Interstitial), 2);
}

TEST_F(AdsManagerTest, the_pause_interstitial_without_its_cover_brings_the_game_back_at_once) {
  build();
  // Switched off after build(), as the close reads the setting at that time. Pause and cameras
  // then come back in the frame of the close.
  optimization->showLoadingOnPauseAdClose = false;
  AdsAdopter::reqInterstitial();
  h.frames(2);
  AdsAdopter::gamePaused = true;
  AdsAdopter::showInterstitial();
  h.frames(1);
  ASSERT_TRUE(kit().closeShowing());
  h.frames(1);
  EXPECT_FALSE(AdsAdopter::gamePaused);
  EXPECT_TRUE(camera->enabled());
  EXPECT_FALSE(cover->activeSelf());
}

TEST_F(AdsManagerTest, an_interstitial_that_is_not_ready_leaves_no_pause_flag_standing) {
  build();
  // The flag is set although no advert was requested. The refused show has to clear it, or the
  // game would stay paused with no advert whose close could end it.
  AdsAdopter::gamePaused = true;
  AdsAdopter::showInterstitial();
  EXPECT_TRUE(h.logged("Interstitial ad is not ready yet."));
  EXPECT_FALSE(AdsAdopter::gamePaused);
  EXPECT_FALSE(AdsAdopter::adDisplaying);
}

TEST_F(AdsManagerTest, nothing_reaches_the_advertising_kit_before_privacy_is_accepted) {
  SplashSceneController::isPrivacyAccepted = false;
  // The slots are filled even without consent, so the calls below do reach the manager and are
  // refused and logged there.
  build();
  AdsAdopter::reqRewarded();
  AdsAdopter::reqInterstitial();
  AdsAdopter::reqBanner();
  AdsAdopter::admobSdkInit();
  AdsAdopter::showInterstitial();
  h.frames(3);
  for (AdFormat f : {AdFormat::Rewarded, AdFormat::Interstitial, AdFormat::Banner, AdFormat::AppOpen})
    EXPECT_EQ(kit().loadCount(f), 0);
  EXPECT_FALSE(kit().initialized());
  EXPECT_TRUE(h.logged("advert refused before privacy acceptance: rewarded video request"));

  // Consent is checked on each call: the same request goes through as soon as the flag is set,
  // with no rebuild.
  SplashSceneController::isPrivacyAccepted = true;
  AdsAdopter::reqRewarded();
  EXPECT_EQ(kit().loadCount(AdFormat::Rewarded), 1);
}

TEST_F(AdsManagerTest, a_device_below_tier_2_fills_no_slot) {
  deviceinfo::deviceLevel = 1;
  build();
  // An empty slot tests false, so callers can ask whether the device has adverts before they call.
  EXPECT_FALSE(AdsAdopter::rewardedDel);
  EXPECT_FALSE(AdsAdopter::firebaseLogDel);
  EXPECT_FALSE(AdsAdopter::loadAppOpenAdDel);
}

TEST_F(AdsManagerTest, level_events_carry_typed_parameters_and_their_attribution_twins) {
  build();
  AdsAdopter::LogLevelCompleted(7, "classic_mode");
  const auto& events = eng::kits::fakes().analytics.events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "level_completed");
  // Analytics gets the level as a 64-bit integer, while the attribution twin below carries the
  // same level as the text "7".
  EXPECT_EQ(std::get<int64_t>(events[0].parameters.at(0).value), 7);
  EXPECT_EQ(events[0].parameters.at(0).name, "level");
  EXPECT_EQ(std::get<std::string>(events[0].parameters.at(1).value), "classic_mode");
  const auto& twins = eng::kits::fakes().attribution.events();
  ASSERT_EQ(twins.size(), 1u);
  EXPECT_EQ(twins[0].name, "level_completed_event");
  EXPECT_EQ(twins[0].values.at(0), (std::pair<std::string, std::string>{"level", "7"}));
}

TEST_F(AdsManagerTest, without_attribution_the_analytics_event_is_still_sent) {
  build(true, /*withAttribution=*/false);
  AdsAdopter::LogLevelFailed(3, "sniper_mode");
  EXPECT_EQ(eng::kits::fakes().analytics.count("level_failed"), 1);
  EXPECT_TRUE(eng::kits::fakes().attribution.events().empty());
  // The missing component has to be handled as a normal case, not by catching an exception on the
  // way.
  EXPECT_FALSE(h.logged("exception caught Safely"));
}

TEST_F(AdsManagerTest, the_start_up_event_is_sent_once_5_s_later) {
  build();
  AdsAdopter::initializeFirebase();
  // The second call comes while the first is still waiting out its 5 s, and must not add a second
  // event.
  AdsAdopter::initializeFirebase();
  h.seconds(4.9);
  EXPECT_EQ(eng::kits::fakes().analytics.count("game_started"), 0);
  h.seconds(0.2);
  EXPECT_EQ(eng::kits::fakes().analytics.count("game_started"), 1);
  EXPECT_EQ(eng::kits::fakes().attribution.events().size(), 1u);
}

TEST_F(AdsManagerTest, an_app_open_advert_expires_4_hours_after_its_load) {
  build(/*withHub=*/false);
  AdsAdopter::loadAppOpenAd();
  h.frames(2);
  ASSERT_TRUE(appOpen->IsAdAvailable());
  // One minute before the limit the advert is still good; 61 s more put its age past 4 hours.
  eng::Calendar::advance(4 * 3600.0 - 60.0);
  EXPECT_TRUE(appOpen->IsAdAvailable());
  eng::Calendar::advance(61.0);
  EXPECT_FALSE(appOpen->IsAdAvailable());
  AdsAdopter::showAppOpenAd();
  EXPECT_TRUE(h.logged("Already showing appOpen Ad"));
  EXPECT_FALSE(AdsAdopter::adDisplaying);
}

TEST_F(AdsManagerTest, returning_from_another_advert_brings_no_app_open_advert_but_the_next_return_does) {
  build(/*withHub=*/false);
  AdsAdopter::loadAppOpenAd();
  h.frames(2);
  // This is set when another advert has taken the player out of the game. The next return uses it
  // up, so it blocks one app-open advert and the return after that shows one.
  AdsAdopter::dontShowAppOpenAd = true;
  kit().changeAppState(eng::kits::AppState::Foreground);
  h.frames(1);
  EXPECT_TRUE(h.logged("don't show app open ad: wasTrue"));
  EXPECT_EQ(kit().showing(), nullptr);
  kit().changeAppState(eng::kits::AppState::Foreground);
  h.frames(1);
  ASSERT_NE(kit().showing(), nullptr);
  EXPECT_TRUE(AdsAdopter::adDisplaying);
  kit().closeShowing();
  h.frames(2);
  EXPECT_FALSE(AdsAdopter::adDisplaying);
  // The first load was asked for by the test, and the second follows the close to have an advert
  // ready for a later return.
  EXPECT_EQ(kit().loadCount(AdFormat::AppOpen), 2);
}

}  // namespace
