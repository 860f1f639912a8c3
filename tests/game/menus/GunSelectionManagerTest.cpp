// The gun screen: stepping through the 15 guns with wrapping, the gun it
// opens on, buying with coins, the less-cash panel and its two rewards, and
// the way on to the mode screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/core/Vfx.h"
#include "game/core/deviceinfo.h"
#include "game/menus/GunSelectionManager.h"
#include "game/menus/UIHandlerV2.h"
#include "game/menus/shop/PurchaseAbleItem.h"
#include "game/services/AdsOptimizationHandling.h"
#include "tests/support/SimHarness.h"

namespace {

// Item list and specs are filled to this same count and share one index, 0 to 14; the gun keys
// need at least as many entries.
constexpr int kGuns = 15;

// The gun screen with its 15 guns (prices 100 x index) and the controls
// the screen switches; nothing slides (no groups are set).
struct GunScreen {
  // Owns the world that the pointers below lead into; they stay null until open() has loaded the
  // scene and build() has run.
  eng::test::SimHarness h;
  GunSelectionManager* shop = nullptr;
  eng::Canvas *screen = nullptr, *panels = nullptr;
  eng::GameObject *locked = nullptr, *buy = nullptr, *next = nullptr, *lessCash = nullptr, *tutorial = nullptr;
  eng::Text *name = nullptr, *price = nullptr, *coins = nullptr, *lessCashText = nullptr;
  eng::Image* damage = nullptr;
  // Read while the guns are built, so it has to be set before open(); true makes gun 7 one that
  // coins cannot buy.
  bool notSoldForCoins = false;

  // The order of adding gives the build indices: the main menu is 2 and the gun screen 3, which
  // open() loads. The alias gives a second scene name index 2 as well, so going on and going back
  // both end there.
  GunScreen() {
    eng::World& w = h.world();
    w.buildList().add("Consent", [](eng::World&) {});
    w.buildList().add("Splash", [](eng::World&) {});
    w.buildList().add("Main Menu", [](eng::World&) {});
    w.buildList().add("Guns And Inapps", [this](eng::World& world) { build(world); });
    w.buildList().alias("NewGameplay_ORG", 2);
  }
  eng::GameObject& ui(eng::World& w, const char* n) { return w.create(n); }
  void build(eng::World& w) {
    eng::GameObject& root = w.create("Shop");
    // Stays inactive until every field and list is set; the activation at the end of build() is
    // what lets the manager wake with its guns in place.
    root.setActive(false);
    shop = &root.addComponent<GunSelectionManager>();
    screen = &w.create("Screen").addComponent<eng::Canvas>();
    panels = &w.create("Panels").addComponent<eng::Canvas>();
    shop->gunSelectionCanvas = screen;
    shop->panelsCanvas = panels;
    shop->allCanvases = {screen, panels};
    locked = &ui(w, "Locked");
    buy = &ui(w, "Buy");
    buy->addComponent<eng::Button>();
    next = &ui(w, "Next");
    lessCash = &ui(w, "Less Cash");
    tutorial = &ui(w, "Tutorial");
    tutorial->setActive(false);
    shop->lockedImage = locked;
    shop->buyButton = buy;
    shop->nextButton = next;
    shop->lessCashPanel = lessCash;
    shop->tutorialOnBoardingPanel = tutorial;
    name = &ui(w, "Name").addComponent<eng::Text>();
    price = &ui(w, "Price").addComponent<eng::Text>();
    coins = &ui(w, "Coins").addComponent<eng::Text>();
    lessCashText = &ui(w, "Less Cash Text").addComponent<eng::Text>();
    damage = &ui(w, "Damage").addComponent<eng::Image>();
    shop->gunNameText = name;
    shop->priceText = price;
    shop->topBarTexts = {coins};
    shop->lessCashPanelText = lessCashText;
    shop->bars.damageBar = damage;
    for (int i = 0; i < kGuns; ++i) {
      eng::GameObject& gun = w.create(std::string(PrefKeys::gunKeys[static_cast<size_t>(i)]));
      PurchaseAbleItem& item = gun.addComponent<PurchaseAbleItem>();
      // Gun 4 costs 400 and gun 5 costs 500, which is where the coin amounts in the tests come
      // from.
      item.item_Price = 100 * i;
      if (notSoldForCoins && i == 7) {
        item.purchaseableWithCash = false;
        item.purchaseString = "LEVEL REWARD";
      }
      gun.setActive(false);
      shop->purchaseable_Items.push_back(&item);
      GunSpecs specs;
      specs.damage = static_cast<float>(i + 1);
      shop->gun_Specs.push_back(specs);
    }
    root.setActive(true);
  }
  // Stored keys that decide the opening gun must be set before this call. The two frames leave
  // time for the load and the screen's start.
  void open() {
    h.world().loadScene(3);
    h.frames(2);
  }
  // The index is not checked, so it must lie between 0 and 14.
  static bool owned(int gun) {
    return eng::Prefs::getString(PrefKeys::gunKeys[static_cast<size_t>(gun)]) == "Purchased";
  }
  // The gun on display, which need not be owned nor be the one stored as the gun to play.
  int shown() const { return shop->shopCounter; }
};

TEST(GunSelection, stepping_wraps_from_the_last_gun_to_the_first_and_back) {
  GunScreen s;
  s.open();
  ASSERT_EQ(s.shown(), 1);
  // The last index: one step right would be 15 and wraps to 0, and one step left from 0 wraps back
  // to 14.
  s.shop->WeaponSelector(14);
  s.shop->ShopItems_Navigation("Right");
  EXPECT_EQ(s.shown(), 0);
  EXPECT_EQ(GunSelectionManager::weaponSelected, 0);
  EXPECT_EQ(s.name->text, "PISTOL");
  EXPECT_TRUE(s.h.logged("tempCounter  0"));
  s.shop->ShopItems_Navigation("Left");
  EXPECT_EQ(s.shown(), 14);
  EXPECT_EQ(s.name->text, "AM RIFLE");
  // Only the shown gun's model is out.
  int out = 0;
  // Each active model adds 1, so a gun left out after stepping past it would raise the sum.
  for (const auto& item : s.shop->purchaseable_Items) out += item->gameObject().activeSelf();
  EXPECT_EQ(out, 1);
  // A direction that is neither left nor right leaves the gun as it is.
  s.shop->ShopItems_Navigation("Up");
  EXPECT_EQ(s.shown(), 14);
}

TEST(GunSelection, a_fresh_install_owns_the_first_two_guns_and_opens_on_gun_1_ready_to_play) {
  GunScreen s;
  s.open();
  EXPECT_TRUE(GunScreen::owned(0));
  EXPECT_TRUE(GunScreen::owned(1));
  EXPECT_FALSE(GunScreen::owned(2));
  EXPECT_EQ(s.shown(), 1);
  EXPECT_EQ(s.name->text, "FN SCAR");
  EXPECT_TRUE(s.next->activeSelf());
  EXPECT_FALSE(s.buy->activeSelf());
  EXPECT_FALSE(s.locked->activeSelf());
  // Gun 1 has damage 1 + 1 = 2, and the bar shows it as a share of 53.
  EXPECT_FLOAT_EQ(s.damage->fillAmount(), 2.0f / 53.0f);
  EXPECT_TRUE(s.screen->enabled());
  EXPECT_FALSE(s.panels->enabled());
}

TEST(GunSelection, a_stored_unowned_last_gun_opens_locked_and_the_last_owned_gun_becomes_the_gun_to_play) {
  GunScreen s;
  eng::Prefs::setInt(PrefKeys::LastSelectedGun, 5);
  s.open();
  EXPECT_EQ(s.shown(), 5);
  EXPECT_EQ(s.name->text, "SRS A2");
  EXPECT_TRUE(s.locked->activeSelf());
  EXPECT_TRUE(s.buy->activeSelf());
  EXPECT_FALSE(s.next->activeSelf());
  EXPECT_EQ(s.price->text, "500");
  // Display and play part here: gun 5 stays on show, but the stored gun falls back to 1, the last
  // one owned.
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::LastSelectedGun), 1);
}

TEST(GunSelection, a_stored_last_gun_outside_the_list_opens_on_gun_1) {
  // One index just past the end of 0 to 14 and one below its start.
  for (int stored : {15, -3}) {
    GunScreen s;
    eng::Prefs::setInt(PrefKeys::LastSelectedGun, stored);
    s.open();
    EXPECT_EQ(s.shown(), 1) << stored;
    EXPECT_EQ(eng::Prefs::getInt(PrefKeys::LastSelectedGun), 1);
  }
}

TEST(GunSelection, the_gun_shop_onboarding_offers_gun_3) {
  GunScreen s;
  eng::Prefs::setInt(PrefKeys::GunPurchaseOnBoarding, 0);
  s.open();
  EXPECT_TRUE(s.tutorial->activeSelf());
  EXPECT_EQ(s.shown(), 3);
  EXPECT_TRUE(s.locked->activeSelf());
  // The offer only changes what is shown; the gun to play stays 1 while gun 3 is unowned.
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::LastSelectedGun, -1), 1);
}

TEST(GunSelection, buying_with_exact_price_leaves_zero_coins_and_owns_the_gun) {
  GunScreen s;
  // Exactly the price of gun 4, so a balance equal to the price has to be enough.
  eng::Prefs::setInt(PrefKeys::PlayerCash, 400);
  s.open();
  s.shop->WeaponSelector(4);
  s.shop->Buy();
  EXPECT_TRUE(GunScreen::owned(4));
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::PlayerCash, -1), 0);
  EXPECT_EQ(s.coins->text, "0");
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::LastSelectedGun), 4);
  EXPECT_TRUE(s.next->activeSelf());
  EXPECT_FALSE(s.buy->activeSelf());
}

TEST(GunSelection, too_few_coins_open_the_less_cash_panel_and_spend_nothing) {
  GunScreen s;
  // One coin short of gun 4's price of 400.
  eng::Prefs::setInt(PrefKeys::PlayerCash, 399);
  s.open();
  s.shop->WeaponSelector(4);
  s.shop->Buy();
  EXPECT_FALSE(GunScreen::owned(4));
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::PlayerCash), 399);
  EXPECT_EQ(UIHandlerV2::_currentScreen, "GUN_SELECTION");
  // The panel opens with a delay: it is still hidden at 0.25 s, and by 0.35 s it has taken the
  // place of the gun screen.
  s.h.seconds(0.25);
  EXPECT_FALSE(s.panels->enabled());
  s.h.seconds(0.1);
  EXPECT_TRUE(s.panels->enabled());
  EXPECT_FALSE(s.screen->enabled());
  EXPECT_EQ(s.lessCashText->text, "WATCH VIDEO TO GET \nKRISS VECTOR");
}

TEST(GunSelection, buy_refuses_a_gun_not_sold_for_coins) {
  GunScreen s;
  // More than the dearest gun's 1400, so a refusal cannot be for lack of coins.
  eng::Prefs::setInt(PrefKeys::PlayerCash, 100000);
  s.notSoldForCoins = true;
  s.open();
  s.shop->WeaponSelector(7);
  EXPECT_EQ(s.price->text, "LEVEL REWARD");
  EXPECT_FALSE(s.buy->getComponent<eng::Button>()->interactable);
  // Called directly, past the disabled button, so Buy() itself has to refuse.
  s.shop->Buy();
  EXPECT_FALSE(GunScreen::owned(7));
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::PlayerCash), 100000);
  EXPECT_TRUE(s.h.logged("MP6 is not sold for coins"));
  // The next gun sold for coins can be bought again.
  s.shop->ShopItems_Navigation("Right");
  EXPECT_TRUE(s.buy->getComponent<eng::Button>()->interactable);
}

TEST(GunSelection, both_reward_flags_in_one_frame_apply_coins_first) {
  GunScreen s;
  s.open();
  s.shop->WeaponSelector(9);
  // Rewards arrive as static flags that the screen takes up in its next frame, one a frame. With
  // both set, the coins go first and the gun's flag stays up for the frame after.
  GunSelectionManager::lessCashWatchVideoRewardBool = true;
  GunSelectionManager::gunRewardBool = true;
  s.h.frames(1);
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::PlayerCash), 1000);
  EXPECT_FALSE(GunScreen::owned(9));
  EXPECT_FALSE(GunSelectionManager::lessCashWatchVideoRewardBool);
  EXPECT_TRUE(GunSelectionManager::gunRewardBool);
  EXPECT_TRUE(s.h.logged("less cash watch video reward invoked"));
  EXPECT_EQ(s.lessCashText->text, "Congrats You Got 1000 Coins");
  s.h.frames(1);
  EXPECT_TRUE(GunScreen::owned(9));
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::LastSelectedGun), 9);
  EXPECT_FALSE(GunSelectionManager::gunRewardBool);
  // Gun 9 costs 900, yet the coins stay at 1000: the reward gives the gun for nothing.
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::PlayerCash), 1000);
}

TEST(GunSelection, next_leads_to_the_mode_screen_and_back_to_the_main_menu) {
  // The screen name before and after leaving, and the delay in seconds until the scene changes.
  struct Case {
    bool next;
    const char* before;
    const char* after;
    double wait;
  };
  // Going back names the main menu only when the name was the gun screen's; the classic level
  // selection keeps its name, though the same scene loads.
  for (const Case c : {Case{true, "GUN_SELECTION", "LEVEL_SELECTION", 0.3},
                       Case{false, "GUN_SELECTION", "MAIN_MENU", 0.2},
                       Case{false, "LEVEL_SELECTION_CLASSIC", "LEVEL_SELECTION_CLASSIC", 0.2}}) {
    UIHandlerV2::_currentScreen = c.before;
    GunScreen s;
    s.open();
    if (c.next)
      s.shop->GunSelectionNext();
    else
      s.shop->GunSelectionBack();
    // Looks 0.05 s before and 0.05 s after the delay: for 0.3 s the gun scene is still active at
    // 0.25 s and gone at 0.35 s.
    s.h.seconds(c.wait - 0.05);
    EXPECT_EQ(s.h.world().activeScene().buildIndex, 3);
    s.h.seconds(0.1);
    EXPECT_EQ(s.h.world().activeScene().buildIndex, 2) << c.after;
    EXPECT_EQ(UIHandlerV2::_currentScreen, c.after);
  }
}

TEST(GunSelection, a_full_screen_advert_switches_the_gun_screens_cameras_off_and_on) {
  GunScreen s;
  s.open();
  eng::Camera& camera = s.h.world().create("Camera").addComponent<eng::Camera>();
  // Set after the screen has opened, so the advert switch has to use the list as it is at that
  // moment, not a copy from the start.
  s.shop->allCameras = {&camera};
  AdsOptimizationHandling::SetGamePlayCameraStatus(false);
  EXPECT_FALSE(camera.enabled());
  AdsOptimizationHandling::SetGamePlayCameraStatus(true);
  EXPECT_TRUE(camera.enabled());
}

TEST(GunSelection, optional_effects_follow_the_device_tier_and_the_switch) {
  struct Case {
    int tier;
    bool status;
    bool on;
  };
  // The argument is the state to leave, not the one wanted: false ends on at tier 3 and true ends
  // off at tier 8. Tier 2 stays off even with false.
  for (const Case c : {Case{2, false, false}, Case{3, false, true}, Case{8, true, false}}) {
    deviceinfo::deviceLevel = c.tier;
    GunScreen s;
    s.open();
    eng::GameObject& holder = s.h.world().create("Effects");
    holder.addComponent<Vfx>();
    // Inactive before the call, so the switch has to find effects on inactive objects too.
    holder.setActive(false);
    s.shop->VFXController(c.status);
    EXPECT_EQ(holder.activeSelf(), c.on) << c.tier;
    // The stored status follows the outcome, not the argument.
    EXPECT_EQ(eng::Prefs::getInt(PrefKeys::VFXStatus, -1), c.on ? 1 : 0);
  }
}

}  // namespace
