// The main menu's coin extras (bullet packs for a gun, grenade packs, health
// kits, bought with coins), its two 1000-coin grants and its spec bars.

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/PrefKeys.h"
#include "game/menus/UIHandlerV2.h"
#include "game/menus/shop/PurchaseAbleItem.h"

namespace {

// Sells coin extras from a fixed product table, grants coins and fills the gun spec bars.
// Displaying a product copies its name and price into extraPurchaseableObject, and a purchase
// works from that panel state alone, so a product has to be displayed before it can be bought.
// Both steps work out the stored count's key afresh from selectedItem, so changing the gun in
// between changes which bullet count a purchase raises. Coins and counts live in the preferences;
// the labels are refreshed separately after each change.
struct ExtraProduct {
  std::string_view name;
  std::string_view title;
  std::string_view description;
  int price;
  int sprite;
  int marker;
};

// The last two numbers index descriptionSprites and selectorImages, so reordering either scene
// list means editing this table. Grenade, for example, uses sprite 1 and marker 2.
constexpr std::array<ExtraProduct, 3> kProducts{{
    {"Bullets", "Total Bullets:", "Do You Want To Purchase Bullet Magazine Pack", 150, 0, 1},
    {"Grenade", "Total Grenades:", "Do You Want To Purchase Grenade Pack", 250, 1, 2},
    {"HealthKit", "Total HealthKits:", "Do You Want To Purchase Health Kit", 350, 2, 3},
}};

// The match is exact and case-sensitive. The result points into the constant table, so it stays
// valid; null means an unknown name.
const ExtraProduct* productNamed(std::string_view name) {
  for (const ExtraProduct& p : kProducts)
    if (p.name == name) return &p;
  return nullptr;
}

void setText(const eng::Handle<eng::Text>& text, std::string value) {
  if (eng::Text* t = text.get()) t->text = std::move(value);
}

// The stored count a product adds to; empty when there is none (bullets with
// no gun chosen, or a product the shop does not sell).
std::string countKey(std::string_view product, const PurchaseAbleItem* gun) {
  // Each gun keeps its own count under its object's name plus the suffix, so renaming that object
  // in the scene would leave the stored bullets under the old key.
  if (product == "Bullets") return gun ? gun->gameObject().name + std::string(PrefKeys::Bullets_Suffix) : std::string();
  if (product == "Grenade") return std::string(PrefKeys::TotalGrenades);
  if (product == "HealthKit") return std::string(PrefKeys::Total_HealthKits);
  return {};
}

}  // namespace

void UIHandlerV2::bindExtras() {
  method("ExtrasObjectsUIHandler", [this](const eng::Arg& a) { ExtrasObjectsUIHandler(eng::argString(a)); });
  method("BuyExtraProducts", [this] { BuyExtraProducts(); });
  method("GiveReward", [this] { GiveReward(); });
  method("LessCashWatchVideoReward", [this] { LessCashWatchVideoReward(); });
  method("SpecsHandler", [this](const eng::Arg& a) { SpecsHandler(eng::argInt(a, 0)); });
}

void UIHandlerV2::ExtrasObjectsUIHandler(const std::string& product) {
  ExtraObjectUIProperties& panel = extraPurchaseableObject;
  // This comes before the name lookup, so an unknown name also enables the button, while the panel
  // keeps its previous product and price.
  if (eng::Button* b = panel.weaponButton.get()) b->interactable = true;
  const ExtraProduct* p = productNamed(product);
  if (!p) return;
  panel.productSelected = product;
  panel.price = p->price;
  setText(panel.titleText, std::string(p->title));
  const std::string key = countKey(product, selectedItem.get());
  // The key is empty here only for bullets with no gun selected; the panel then shows 0.
  setText(panel.quantityText, std::to_string(key.empty() ? 0 : eng::Prefs::getInt(key, 0)));
  setText(panel.descriptionText, std::string(p->description));
  setText(panel.priceText, std::to_string(p->price));
  if (eng::Image* image = panel.descriptionImage.get())
    if (p->sprite < static_cast<int>(panel.descriptionSprites.size()))
      image->sprite = panel.descriptionSprites[static_cast<size_t>(p->sprite)];
  // Visits the whole list so that the previous product's marker is switched off in the same pass.
  for (size_t i = 0; i < selectorImages.size(); ++i)
    if (eng::GameObject* marker = selectorImages[i].get()) marker->setActive(static_cast<int>(i) == p->marker);
}

void UIHandlerV2::BuyExtraProducts() {
  ExtraObjectUIProperties& panel = extraPurchaseableObject;
  // A product the shop does not sell is refused before anything is charged.
  const std::string key = countKey(panel.productSelected, selectedItem.get());
  // Also catches a purchase before any product was displayed, when productSelected is still empty.
  if (key.empty()) {
    eng::Log::info(fmt::format("extras purchase refused: \"{}\" is not a product on sale; nothing was charged",
                               panel.productSelected));
    return;
  }
  // The total must exceed the price: with exactly the price it is refused.
  const int cash = eng::Prefs::getInt(PrefKeys::PlayerCash, 0);
  // At a price of 150, 151 coins are enough and leave 1.
  if (panel.price >= cash) return;
  int count = 0;
  eng::Prefs::batch([&] {
    eng::Prefs::setInt(PrefKeys::PlayerCash, cash - panel.price);
    count = eng::Prefs::getInt(key, 0) + 1;
    eng::Prefs::setInt(key, count);
  });
  setText(playerCashText, std::to_string(cash - panel.price));
  setText(panel.quantityText, std::to_string(count));
}

void UIHandlerV2::GiveReward() {
  // Saturates at the int range rather than wrapping.
  const long long sum = static_cast<long long>(eng::Prefs::getInt(PrefKeys::PlayerCash, 0)) + 1000;
  // For example, 2147483000 coins plus 1000 is 2147484000 in the wide type, which is stored as
  // 2147483647.
  const int cash = static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
  eng::Prefs::setInt(PrefKeys::PlayerCash, cash);
  setText(playerCashText, std::to_string(cash));
}

void UIHandlerV2::LessCashWatchVideoReward() {
  PlayerPrefManager::setPlayerCash(1000);
  // The total is read back after the grant, so the label shows what the manager reports.
  setText(playerCashText, std::to_string(PlayerPrefManager::PlayerCashTotal()));
  setText(lessCashPanelText, "Congrats You Got 1000 Coins");
  eng::Log::info("less cash watch video reward invoked");
}

void UIHandlerV2::SpecsHandler(int gunIndex) {
  // Negative numbers must be stopped here, because the cast to size_t below would turn -1 into a
  // huge index.
  if (gunIndex < 0 || gunIndex >= static_cast<int>(gun_Specs.size())) {
    eng::Log::warning(fmt::format("no gun specs for gun {} (the menu has {})", gunIndex, gun_Specs.size()));
    return;
  }
  specBars.show(gun_Specs[static_cast<size_t>(gunIndex)]);
}
