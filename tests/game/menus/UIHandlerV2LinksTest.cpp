// The main menu's outward buttons: store pages, share, cross-promotion, the
// rewarded and interstitial buttons and the rate-us panel's timing.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/AdsAdopter.h"
#include "game/menus/SocialNetworks.h"
#include "game/menus/UIHandlerV2.h"
#include "game/menus/rate/Rate.h"
#include "tests/support/SimHarness.h"

namespace {

// Drives the menu's outward actions and checks what reaches the platform and the advert facade. A
// test builds a MenuLinks, which puts a bare UIHandlerV2 with four distinct addresses into a fresh
// harness world, calls one menu method and then reads the recorded eng::Platform calls. Advert
// requests are caught by lambdas placed in AdsAdopter's static delegates. The advert flags and the
// reward kind are static too, so they are not part of the fixture. The last test steps simulated
// time instead, to follow the rate panel.
struct MenuLinks {
  eng::test::SimHarness h;
  UIHandlerV2* menu = nullptr;
  MenuLinks() {
    menu = &h.world().create("Menu").addComponent<UIHandlerV2>();
    menu->gameStorePageUrl = "store://game";
    menu->developerPageUrl = "store://developer";
    menu->crossPromoGame1Url = "store://one";
    menu->crossPromoGame2Url = "store://two";
  }
  // Gives an empty string when nothing was recorded, because calling back() on an empty list is
  // undefined.
  static std::string lastCall() {
    const auto& calls = eng::Platform::calls();
    return calls.empty() ? std::string() : calls.back().text;
  }
};

TEST(UIHandlerV2Links, each_link_opens_its_address_and_the_store_links_skip_the_next_app_open_advert) {
  struct Case {
    const char* button;
    const char* opened;
    eng::PlatformCall::Kind kind;
    bool skipsAppOpen;
  };
  const Case cases[] = {
      {"More", "store://developer", eng::PlatformCall::Kind::OpenUrl, true},
      {"Share", "Quillmarsh\nstore://game", eng::PlatformCall::Kind::ShareText, true},
      {"RateUS", "store://game", eng::PlatformCall::Kind::OpenUrl, true},
      {"Cp1", "store://one", eng::PlatformCall::Kind::OpenUrl, false},
      {"Cp2", "store://two", eng::PlatformCall::Kind::OpenUrl, false},
  };
  for (const Case& c : cases) {
    // A new fixture for each row: the size check below expects exactly one recorded call, so calls
    // from earlier rows must not be left over.
    MenuLinks m;
    // Cleared by hand because the flag is static: "RateUS" sets it, and the "Cp1" row after it
    // expects false.
    AdsAdopter::dontShowAppOpenAd = false;
    m.menu->UrlHandler(c.button);
    // An ASSERT rather than an EXPECT, since the next line reads the last element and needs one to
    // exist.
    ASSERT_EQ(eng::Platform::calls().size(), 1u) << c.button;
    EXPECT_EQ(eng::Platform::calls().back().kind, c.kind) << c.button;
    EXPECT_EQ(MenuLinks::lastCall(), c.opened) << c.button;
    EXPECT_EQ(AdsAdopter::dontShowAppOpenAd, c.skipsAppOpen) << c.button;
  }
  MenuLinks m;
  m.menu->UrlHandler("Elsewhere");
  EXPECT_TRUE(eng::Platform::calls().empty());
  EXPECT_EQ(SocialNetworks::pluginClass, "com.myplugin.test.ShareClass");
}

TEST(UIHandlerV2Links, the_mode_screens_cross_promotion_is_logged_and_skips_the_app_open_advert) {
  MenuLinks m;
  m.menu->cpLinkOpening();
  // The address is the one "Cp1" opens, yet here the flag must be set, while UrlHandler("Cp1")
  // leaves it false.
  EXPECT_TRUE(AdsAdopter::dontShowAppOpenAd);
  EXPECT_EQ(MenuLinks::lastCall(), "store://one");
}

TEST(UIHandlerV2Links, rewarded_buttons_set_their_kind_before_asking_for_the_video) {
  MenuLinks m;
  int kindSeen = -1;
  // Samples the kind at the moment the video is requested. A kind written after the request would
  // show up here as the old value.
  AdsAdopter::rewardedDel = [&] { kindSeen = UIHandlerV2::rewardIndex; };
  m.menu->LessCashWatchVideo();
  EXPECT_EQ(kindSeen, 6);
  m.menu->showRewardedVideo(9);
  EXPECT_EQ(kindSeen, 9);
  // Kind 0 goes through the facade's confirmation step, which has no text for it.
  m.menu->RewardedVideo();
  EXPECT_EQ(UIHandlerV2::rewardIndex, 0);
  // Still 9 from the call before, so the request delegate did not run although the kind already
  // moved to 0.
  EXPECT_EQ(kindSeen, 9);
  EXPECT_TRUE(m.h.logged("pre rewarded panel delegate is null"));
}

TEST(UIHandlerV2Links, the_first_interstitial_is_requested_once_until_the_facade_clears_its_flag) {
  MenuLinks m;
  int requests = 0;
  AdsAdopter::reqInterstitialDel = [&] { ++requests; };
  m.menu->CheckInterstitialInit();
  m.menu->CheckInterstitialInit();
  EXPECT_EQ(requests, 1);
  EXPECT_TRUE(AdsAdopter::interstitial2InitDone);
  // Only this flag is cleared. interstitial2InitDone, found true just above, is left alone, and
  // the next check still sends a second request.
  AdsAdopter::interstitialInitDone = false;
  m.menu->CheckInterstitialInit();
  EXPECT_EQ(requests, 2);
}

TEST(UIHandlerV2Links, the_rate_panel_copies_the_coins_half_a_second_after_it_was_shown_even_while_closing) {
  MenuLinks m;
  eng::World& w = m.h.world();
  eng::GameObject& dialog = w.create("Rate");
  dialog.setActive(false);
  m.menu->ratePanel = &dialog.addComponent<Rate>();
  eng::Text& coins = w.create("Coins").addComponent<eng::Text>();
  coins.text = "1234";
  eng::Text& copy = w.create("Copy").addComponent<eng::Text>();
  m.menu->playerCashText = &coins;
  m.menu->rateUsPlayerCashText = &copy;
  w.setTimeScale(0.0f);  // real time: runs while the game is paused
  m.menu->showRateUs();
  EXPECT_TRUE(dialog.activeSelf());
  // Hidden in the same frame it was shown. The copy is still empty at 0.45 s, filled at 0.55 s
  // with the dialog still active, and the dialog is gone by 1.05 s.
  m.menu->hideRateUs();
  m.h.seconds(0.45);
  EXPECT_EQ(copy.text, "");
  m.h.seconds(0.1);
  EXPECT_EQ(copy.text, "1234");
  EXPECT_TRUE(dialog.activeSelf());
  m.h.seconds(0.5);
  EXPECT_FALSE(dialog.activeSelf());
}

}  // namespace
