// The main menu's coin extras (bullet, grenade and health-kit packs), its
// 1000-coin grants and its spec bars.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/menus/UIHandlerV2.h"
#include "game/menus/shop/PurchaseAbleItem.h"
#include "tests/support/SimHarness.h"

namespace {

// Builds a menu with an extras panel, four selector markers and a gun as the selected item,
// straight in the harness's world without loading a scene. A test shows a product first, which
// stores its name and price on the panel, and then buys, which uses those stored values. Coins and
// pack counts live in the prefs, so results are checked both there and in the texts. Each test
// makes its own panel.
struct ExtrasPanel {
  eng::test::SimHarness h;
  UIHandlerV2* menu = nullptr;
  UIHandlerV2::ExtraObjectUIProperties* panel = nullptr;
  eng::GameObject* gun = nullptr;
  std::vector<eng::GameObject*> markers;

  ExtrasPanel() {
    eng::World& w = h.world();
    menu = &w.create("Menu").addComponent<UIHandlerV2>();
    panel = &menu->extraPurchaseableObject;
    // Looping over the addresses of the four members fills the panel's own text pointers.
    for (auto* t : {&panel->titleText, &panel->quantityText, &panel->descriptionText, &panel->priceText})
      *t = &w.create("Text").addComponent<eng::Text>();
    panel->descriptionImage = &w.create("Picture").addComponent<eng::Image>();
    panel->descriptionSprites = {"bullets", "grenades", "kit"};
    eng::Button& buy = w.create("Buy").addComponent<eng::Button>();
    // It starts non-interactable so that a test can see the product display enabling it.
    buy.interactable = false;
    panel->weaponButton = &buy;
    menu->playerCashText = &w.create("Coins").addComponent<eng::Text>();
    for (int i = 0; i < 4; ++i) {
      markers.push_back(&w.create("Marker"));
      menu->selectorImages.push_back(markers.back());
    }
    gun = &w.create("AK47");
    // The name of this object matters: bullet packs are counted under a key built from it, here
    // "AK47_Bullets".
    menu->selectedItem = &gun->addComponent<PurchaseAbleItem>();
  }
  std::string quantity() const { return panel->quantityText->text; }
};

TEST(UIHandlerV2Extras, the_panel_shows_each_product_with_its_price_count_and_marker) {
  ExtrasPanel p;
  eng::Prefs::setInt(PrefKeys::TotalGrenades, 4);
  p.menu->ExtrasObjectsUIHandler("Grenade");
  EXPECT_TRUE(p.panel->weaponButton->interactable);
  EXPECT_EQ(p.panel->titleText->text, "Total Grenades:");
  EXPECT_EQ(p.quantity(), "4");
  EXPECT_EQ(p.panel->descriptionText->text, "Do You Want To Purchase Grenade Pack");
  EXPECT_EQ(p.panel->priceText->text, "250");
  EXPECT_EQ(p.panel->price, 250);
  EXPECT_EQ(p.panel->descriptionImage->sprite, "grenades");
  EXPECT_EQ(p.panel->productSelected, "Grenade");
  // Grenades use marker 2. All four are checked, so a marker left on from another product would
  // fail.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p.markers[static_cast<size_t>(i)]->activeSelf(), i == 2) << i;

  p.menu->ExtrasObjectsUIHandler("Bullets");
  EXPECT_EQ(p.panel->price, 150);
  // No bullets have been bought for the selected gun, so its missing count shows as 0. The grenade
  // count of 4 must not linger.
  EXPECT_EQ(p.quantity(), "0");
  p.menu->ExtrasObjectsUIHandler("HealthKit");
  EXPECT_EQ(p.panel->price, 350);
  EXPECT_EQ(p.panel->titleText->text, "Total HealthKits:");
  // Any other name makes the button interactable and changes nothing more.
  p.panel->weaponButton->interactable = false;
  p.menu->ExtrasObjectsUIHandler("Rockets");
  EXPECT_TRUE(p.panel->weaponButton->interactable);
  EXPECT_EQ(p.panel->productSelected, "HealthKit");
}

TEST(UIHandlerV2Extras, a_grenade_pack_needs_more_coins_than_its_price) {
  // The comparison is strict: 250 coins do not buy a pack priced 250, while 251 do and leave 1.
  for (const auto& [cash, bought] : {std::pair{250, false}, std::pair{251, true}}) {
    ExtrasPanel p;
    eng::Prefs::setInt(PrefKeys::PlayerCash, cash);
    p.menu->ExtrasObjectsUIHandler("Grenade");
    p.menu->BuyExtraProducts();
    EXPECT_EQ(eng::Prefs::getInt(PrefKeys::PlayerCash), bought ? 1 : 250) << cash;
    EXPECT_EQ(eng::Prefs::getInt(PrefKeys::TotalGrenades), bought ? 1 : 0) << cash;
    EXPECT_EQ(p.quantity(), bought ? "1" : "0");
    // A refused purchase does not refresh the coin text, so it keeps its initial empty string.
    EXPECT_EQ(p.menu->playerCashText->text, bought ? "1" : "");
  }
}

TEST(UIHandlerV2Extras, bullets_are_counted_per_gun_and_health_kits_apart) {
  ExtrasPanel p;
  eng::Prefs::setInt(PrefKeys::PlayerCash, 10000);
  p.menu->ExtrasObjectsUIHandler("Bullets");
  p.menu->BuyExtraProducts();
  // The panel keeps its product after a purchase, so buying again without showing it anew adds a
  // second pack.
  p.menu->BuyExtraProducts();
  EXPECT_EQ(eng::Prefs::getInt("AK47_Bullets"), 2);
  EXPECT_EQ(p.quantity(), "2");
  // Changing the gun while bullets stay on display sends the next pack to the new gun's key; the
  // first gun keeps its 2.
  p.menu->selectedItem = &p.h.world().create("M416").addComponent<PurchaseAbleItem>();
  p.menu->BuyExtraProducts();
  EXPECT_EQ(eng::Prefs::getInt("M416_Bullets"), 1);
  EXPECT_EQ(eng::Prefs::getInt("AK47_Bullets"), 2);
  p.menu->ExtrasObjectsUIHandler("HealthKit");
  p.menu->BuyExtraProducts();
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::Total_HealthKits), 1);
  // Three bullet packs and one health kit cost 450 + 350 = 800, which leaves 9200.
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::PlayerCash), 10000 - 3 * 150 - 350);
}

TEST(UIHandlerV2Extras, a_product_not_on_sale_is_refused_before_anything_is_charged) {
  ExtrasPanel p;
  eng::Prefs::setInt(PrefKeys::PlayerCash, 500);
  // Nothing displayed yet: no product, price 0.
  p.menu->BuyExtraProducts();
  // 500 coins exceed the empty panel's price of 0, so the price test alone would let this through;
  // the missing product name has to stop it.
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::PlayerCash), 500);
  // A product the shop does not sell, at a price.
  p.panel->productSelected = "Rockets";
  // Setting the fields by hand bypasses the product display. The price is affordable, so the
  // refusal can come only from the name.
  p.panel->price = 100;
  p.menu->BuyExtraProducts();
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::PlayerCash), 500);
  EXPECT_TRUE(p.h.logged("extras purchase refused: \"Rockets\" is not a product on sale; nothing was charged"));
  // Bullets with no gun to load them into.
  p.menu->ExtrasObjectsUIHandler("Bullets");
  // Bullets need a gun for their key, so with none selected the purchase must stop before the 150
  // coins are taken.
  p.menu->selectedItem.reset(nullptr);
  p.menu->BuyExtraProducts();
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::PlayerCash), 500);
}

TEST(UIHandlerV2Extras, each_coin_grant_adds_exactly_1000) {
  ExtrasPanel p;
  eng::Text& lessCash = p.h.world().create("Less Cash").addComponent<eng::Text>();
  p.menu->lessCashPanelText = &lessCash;
  eng::Prefs::setInt(PrefKeys::PlayerCash, 5);
  p.menu->LessCashWatchVideoReward();
  p.menu->LessCashWatchVideoReward();
  // Two grants on top of 5 coins give 2005, so each call adds to the stored sum and does not
  // overwrite it.
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::PlayerCash), 2005);
  EXPECT_EQ(lessCash.text, "Congrats You Got 1000 Coins");
  EXPECT_TRUE(p.h.logged("less cash watch video reward invoked"));
  p.menu->GiveReward();
  EXPECT_EQ(eng::Prefs::getInt(PrefKeys::PlayerCash), 3005);
  // This grant also refreshes the coin text on the menu, which must match the new stored total.
  EXPECT_EQ(p.menu->playerCashText->text, "3005");
}

TEST(UIHandlerV2Extras, spec_bars_fill_to_the_value_over_their_maximum) {
  ExtrasPanel p;
  eng::World& w = p.h.world();
  GunSpecBars& bars = p.menu->specBars;
  bars.damageBar = &w.create("Damage").addComponent<eng::Image>();
  bars.damageText = &w.create("Damage Text").addComponent<eng::Text>();
  bars.reloadTimeText = &w.create("Reload Text").addComponent<eng::Text>();
  bars.magSizeBar = &w.create("Mag").addComponent<eng::Image>();
  bars.magSizeText = &w.create("Mag Text").addComponent<eng::Text>();
  GunSpecs specs;
  specs.damage = 26.5f;
  specs.reloadTime = 1.5f;
  specs.magSize = 30;
  // The argument of SpecsHandler is an index into this list. The filled record sits at 1 behind a
  // default one, so reading the wrong record would show.
  p.menu->gun_Specs = {GunSpecs{}, specs};
  p.menu->SpecsHandler(1);
  // Damage is measured against 53, so 26.5 fills half the bar. Magazine size is measured against
  // 100, so 30 fills 0.3.
  EXPECT_FLOAT_EQ(bars.damageBar->fillAmount(), 0.5f);
  EXPECT_EQ(bars.damageText->text, "26.5/53");
  EXPECT_EQ(bars.reloadTimeText->text, "1.5/6");
  EXPECT_FLOAT_EQ(bars.magSizeBar->fillAmount(), 0.3f);
  EXPECT_EQ(bars.magSizeText->text, "30/100");
  // Two records make 1 the last valid index, so 2 must change nothing and the earlier text stays.
  p.menu->SpecsHandler(2);  // no such record: the bars stay
  EXPECT_EQ(bars.damageText->text, "26.5/53");
}

}  // namespace
