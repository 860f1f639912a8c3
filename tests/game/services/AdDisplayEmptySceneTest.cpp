/*
 * Plays the advert scene in simulated time against the fake advertising kit and checks what is
 * shown, when, and which scene follows. The fixture resets the kit and requests an interstitial
 * before the scene object exists. Each test then creates that object, steps the clock and reads
 * the kit and the name of the scene loaded. Static flags tell the scene what happened before it,
 * so a test sets them first.
 */
#include "game/services/AdDisplayEmptyScene.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/kits/Kits.h"
#include "game/core/AdsAdopter.h"
#include "game/core/SplashSceneController.h"
#include "game/core/deviceinfo.h"
#include "game/menus/UIHandlerV2.h"
#include "game/services/AdsOptimizationHandling.h"
#include "game/services/adsManager.h"
#include "tests/support/SimHarness.h"

namespace {

using eng::kits::AdFormat;

// The advert scene on a good device after privacy acceptance, with the two
// scenes it may go on to.
class AdDisplayEmptySceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::kits::fakes() = eng::kits::Fakes{};
    // The advert must stay up until the test closes it by hand, so that the steps after closing
    // can be timed.
    eng::kits::fakes().ads.setAutoCloseSeconds(0);
    deviceinfo::deviceLevel = 5;
    SplashSceneController::isPrivacyAccepted = true;
    h.world().buildList().add("GamePlayData Loading Scene", [this](eng::World&) { next = "loading"; });
    h.world().buildList().add("Guns And Inapps", [this](eng::World&) { next = "guns"; });
    eng::GameObject& root = h.world().create("AdsManager");
    root.addComponent<adsManager>().InterstitialAdID = "interstitial-unit";
    root.addComponent<AdsOptimizationHandling>();
    h.seconds(0.6);
    AdsAdopter::reqInterstitial();
    h.frames(2);
  }

  eng::kits::FakeAdvertising& kit() { return eng::kits::fakes().ads; }

  eng::test::SimHarness h;
  // Stays empty until one of the two scene loaders runs, so an empty string means the advert scene
  // is still the current one.
  std::string next;
};

TEST_F(AdDisplayEmptySceneTest, shows_the_interstitial_between_levels_then_loads_the_loading_scene) {
  h.world().create("AdDisplayEmptyScene").addComponent<AdDisplayEmptyScene>();
  // Nothing shows at 0.45 s and the advert is up at 0.55 s, which brackets the scene's opening
  // delay at about half a second.
  h.seconds(0.45);
  EXPECT_EQ(kit().showing(), nullptr);
  h.seconds(0.1);
  ASSERT_NE(kit().showing(), nullptr);
  EXPECT_EQ(kit().showing()->format(), AdFormat::Interstitial);
  kit().closeShowing();
  h.seconds(3.0);
  EXPECT_TRUE(AdsAdopter::bannerAdsRequestDone);
  EXPECT_EQ(kit().loadCount(AdFormat::Banner), 1);
  // The banner request goes out while the advert scene is still loaded; the next scene follows a
  // few seconds later.
  EXPECT_EQ(next, "");
  h.seconds(3.6);
  EXPECT_EQ(next, "loading");
  EXPECT_FALSE(AdsAdopter::adDisplaying);
}

TEST_F(AdDisplayEmptySceneTest, after_a_double_reward_video_it_skips_the_interstitial_once_and_returns_to_the_gun_screen) {
  AdsAdopter::rewardedVideoAdDisplayedRecently = true;
  AdsAdopter::bannerAdsRequestDone = true;
  UIHandlerV2::_currentScreen = "GUN_SELECTION";
  h.world().create("AdDisplayEmptyScene").addComponent<AdDisplayEmptyScene>();
  h.seconds(0.6);
  EXPECT_EQ(kit().showing(), nullptr);
  // The flag is used up by this one visit, so the next visit can show an interstitial again.
  EXPECT_FALSE(AdsAdopter::rewardedVideoAdDisplayedRecently);
  EXPECT_TRUE(h.logged("empty ads scene rewarded video recently check true"));
  h.seconds(3.5);
  EXPECT_EQ(next, "guns");
  EXPECT_TRUE(h.logged("hideRectBannerDel delegate Invoked"));
}

}  // namespace
