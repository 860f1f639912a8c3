/*
 * Steps through the guns one at a time, stores which are owned and which goes into play, and hands
 * over a gun for coins or a watched video. A change of gun runs through WeaponSelector, which sets
 * the indices and selectedItem before PurchaseCheck reads them to choose buttons and price text.
 * Ownership lives in the stored preferences, so PurchaseCheck has to run again after a purchase is
 * written. Tweens slide the groups in and out, routines time the changes between panels, and
 * update applies video rewards.
 */
#include "game/menus/GunSelectionManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AdsAdopter.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Vfx.h"
#include "game/core/deviceinfo.h"
#include "game/menus/UIHandlerV2.h"
#include "game/menus/shop/PurchaseAbleItem.h"
#include "game/services/adsManager.h"

namespace {

constexpr const char* kMenuScene = "NewGameplay_ORG";
constexpr const char* kPurchased = "Purchased";
constexpr int kOnboardingGun = 3;
constexpr int kGunVideo = 9;
constexpr float kSlide = 0.2f;
constexpr float kPanelSlide = 0.3f;
constexpr float kGuardSeconds = 0.3f;

void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// The object's name is the storage key, so a gun object given a new name reads as locked until it
// is bought under that name.
bool owned(const PurchaseAbleItem& item) { return eng::Prefs::getString(item.gameObject().name) == kPurchased; }

}  // namespace

GunSelectionManager::GunSelectionManager() {
  method("ShopItems_Navigation", [this](const eng::Arg& a) { ShopItems_Navigation(eng::argString(a)); });
  method("Buy", [this] { Buy(); });
  method("GunSelectionNext", [this] { GunSelectionNext(); });
  method("GunSelectionBack", [this] { GunSelectionBack(); });
  method("showRewardvideoToGetGun", [this] { showRewardvideoToGetGun(); });
  method("showRewardedVideo", [this](const eng::Arg& a) { showRewardedVideo(eng::argInt(a, 0)); });
  method("lessCashBack", [this] { lessCashBack(); });
  method("VFXController", [this](const eng::Arg& a) { VFXController(eng::argInt(a, 0) != 0); });
  method("gunSelectionIn", [this] { gunSelectionIn(); });
  method("gunSelectionOut", [this] { gunSelectionOut(); });
}

PurchaseAbleItem* GunSelectionManager::item(int index) const {
  if (index < 0 || index >= itemCount()) return nullptr;
  return purchaseable_Items[static_cast<size_t>(index)].get();
}

void GunSelectionManager::awake() {
  Instance = this;
  _gun_Specs_accessible = gun_Specs;
  // Stays the selection when the stored gun is 0, because the walk in ActivateLastSelectedGun then
  // never calls WeaponSelector.
  selectedItem = item(0);
  // The first two guns are always owned.
  eng::Prefs::batch([this] {
    for (int i : {0, 1})
      if (PurchaseAbleItem* it = item(i)) eng::Prefs::setString(it->gameObject().name, kPurchased);
  });
  AdsAdopter::hideRectBanner();
  ActivateLastSelectedGun();
  if (eng::Prefs::getInt(PrefKeys::GunPurchaseOnBoarding, 1) == 0) {
    show(tutorialOnBoardingPanel, true);
    WeaponSelector(kOnboardingGun);
  }
}

void GunSelectionManager::start() {
  AdsAdopter::rewardedVideoAdDisplayedRecently = false;
  // At device level 2 the argument is false, yet the effects still go off, because VFXController
  // itself requires at least 3.
  VFXController(deviceinfo::deviceLevel < 2);
  gunSelectionIn();
  updateALLTopBarText();
  // The flag is static, so a second visit to the screen makes no second request from here.
  if (!rewardedVideoLoadAttemptDone) {
    rewardedVideoLoadAttemptDone = true;
    AdsAdopter::reqRewarded();
  }
  if (adsManager* ads = adsManager::Instance.get()) ads->ReqBannerAdsInvokeCall();
}

void GunSelectionManager::onDestroy() {
  // Another screen may already have taken Instance in its awake; the check keeps this one from
  // clearing that entry.
  if (Instance.get() == this) Instance.reset(nullptr);
}

// At most one reward a frame, the coins first.
void GunSelectionManager::update() {
  // With both flags set, the coins are paid in this frame and the gun in the next, since each
  // branch clears only its own flag.
  if (lessCashWatchVideoRewardBool) {
    LessCashWatchVideoReward();
    lessCashWatchVideoRewardBool = false;
  } else if (gunRewardBool) {
    getSelectedGunAfterRewardedVideoCompletion();
    gunRewardBool = false;
  }
}

void GunSelectionManager::ActivateLastSelectedGun() {
  // Read once into g, because each step of the walk below can rewrite the stored value.
  int g = eng::Prefs::getInt(PrefKeys::LastSelectedGun, 1);
  if (g < 0 || g >= itemCount()) {
    eng::Log::warning(fmt::format("LastSelectedGun {} is not a gun of the shop (0 to {}); showing gun 1", g,
                                  itemCount() - 1));
    // With 15 guns this gives 1, with a single gun 0, and with none -1, for which the walk and the
    // two calls after it do nothing.
    g = std::min(1, itemCount() - 1);
  }
  // The selector walks from the first gun through every gun up to g, so the
  // last owned gun on the way becomes the gun to play.
  for (int i = 0; i < g; ++i) ShopItems_Navigation("Right");
  SpecsHandler(g);
  PurchaseCheck();
}

void GunSelectionManager::ShopItems_Navigation(const std::string& direction) {
  const int n = itemCount();
  if (n == 0) return;
  int index = shopCounter;
  // With 15 guns, Right from 14 gives 15 % 15 = 0 and Left from 0 gives 14 % 15 = 14. Adding n
  // matters for Left: -1 % 15 is -1 in C++, which is no valid index.
  if (direction == "Right")
    index = (shopCounter + 1) % n;
  else if (direction == "Left")
    index = (shopCounter - 1 + n) % n;
  eng::Log::info(fmt::format("tempCounter  {}", index));
  WeaponSelector(index);
}

void GunSelectionManager::WeaponSelector(int weaponIndex) {
  PurchaseAbleItem* next = item(weaponIndex);
  if (!next) {
    eng::Log::warning(fmt::format("gun {} is not in the shop's list of {}", weaponIndex, itemCount()));
    return;
  }
  // Hiding comes before showing: when the same gun is picked again, the other order would leave it
  // hidden.
  if (PurchaseAbleItem* shown = item(shopCounter)) shown->gameObject().setActive(false);
  // Both indices and selectedItem change before PurchaseCheck, which stores weaponSelected as the
  // index of the gun in selectedItem.
  shopCounter = weaponIndex;
  weaponSelected = weaponIndex;
  selectedItem = next;
  next->gameObject().setActive(true);
  PurchaseCheck();
  SpecsHandler(weaponIndex);
}

void GunSelectionManager::PurchaseCheck() {
  PurchaseAbleItem* it = selectedItem.get();
  if (!it) return;
  if (eng::Text* t = gunNameText.get()) t->text = upper(it->gameObject().name);
  if (owned(*it)) {
    show(lockedImage, false);
    show(buyButton, false);
    show(nextButton, true);
    if (!it->purchaseableWithCash)
      if (eng::Text* t = priceText.get()) t->text = it->purchaseString;
    eng::Prefs::setInt(PrefKeys::LastSelectedGun, weaponSelected);
    return;
  }
  show(lockedImage, true);
  show(nextButton, false);
  show(buyButton, true);
  eng::Button* buy = buyButton ? buyButton->getComponent<eng::Button>() : nullptr;
  if (it->purchaseableWithCash) {
    if (eng::Text* t = priceText.get()) t->text = std::to_string(it->item_Price);
    // One button serves all the guns, so it must be switched back on here; a gun not sold for
    // coins shown before may have left it off.
    if (buy) buy->interactable = true;
  } else {
    // Not sold for coins: its own text, not the price of the gun shown
    // before, and a button that cannot be pressed.
    if (eng::Text* t = priceText.get()) t->text = it->purchaseString;
    if (buy) buy->interactable = false;
  }
}

void GunSelectionManager::SpecsHandler(int gunIndex) {
  // Checked against gun_Specs itself, not the gun list; a gun without a record leaves the bars at
  // their previous values.
  if (gunIndex < 0 || gunIndex >= static_cast<int>(gun_Specs.size())) return;
  bars.show(gun_Specs[static_cast<size_t>(gunIndex)]);
}

void GunSelectionManager::Buy() {
  PurchaseAbleItem* it = selectedItem.get();
  if (!it) return;
  if (!it->purchaseableWithCash) {
    eng::Log::info(it->gameObject().name + " is not sold for coins");
    return;
  }
  const int cash = eng::Prefs::getInt(PrefKeys::PlayerCash, 0);
  if (cash >= it->item_Price) {
    // The gun and the coins reach the store together or not at all.
    const std::string name = it->gameObject().name;
    const int price = it->item_Price;
    eng::Prefs::batch([&] {
      eng::Prefs::setString(name, kPurchased);
      eng::Prefs::setInt(PrefKeys::PlayerCash, eng::Prefs::getInt(PrefKeys::PlayerCash, 0) - price);
    });
    updateALLTopBarText();
    // The gun now reads as owned, so this swaps the buy button for the next button and stores the
    // gun as the one to play.
    PurchaseCheck();
    return;
  }
  if (lessCashPanel) openLessCashPanel();
}

void GunSelectionManager::openLessCashPanel() {
  UIHandlerV2::_currentScreen = UIHandlerV2::GUN_SELECTION;
  startRoutine(lessCashOpening(), "lessCashOpening");
}

eng::Routine GunSelectionManager::lessCashOpening() {
  gunSelectionOut();
  // The 0.3 s wait outlasts the 0.2 s slide, so the gun groups are out of view before the canvases
  // are switched off.
  co_await eng::waitSeconds(kPanelSlide);
  disableAllCanvases();
  // Must follow the general switch-off, which would turn this canvas off again if it is in
  // allCanvases.
  if (eng::Canvas* c = panelsCanvas.get()) c->setEnabled(true);
  lessCashPanelIn();
}

void GunSelectionManager::lessCashPanelIn() {
  if (eng::Text* t = lessCashPanelText.get())
    if (PurchaseAbleItem* it = selectedItem.get()) t->text = "WATCH VIDEO TO GET \n" + upper(it->gameObject().name);
  if (eng::RectTransform* r = lessCashPanelRectT.get()) eng::tween::anchorPosX(*r, 0, kPanelSlide);
  if (eng::RectTransform* r = lessCashButtonsRectT.get()) eng::tween::anchorPosY(*r, 0, kPanelSlide);
  if (eng::RectTransform* r = lessCashTopBar.get()) eng::tween::anchorPosY(*r, 0, kPanelSlide);
}

void GunSelectionManager::lessCashPanelOut() {
  if (eng::RectTransform* r = lessCashPanelRectT.get()) eng::tween::anchorPosX(*r, ctLeftOutPos, kPanelSlide);
  if (eng::RectTransform* r = lessCashButtonsRectT.get()) eng::tween::anchorPosY(*r, ctDownOutPos, kPanelSlide);
  if (eng::RectTransform* r = lessCashTopBar.get()) eng::tween::anchorPosY(*r, topOutPos, kPanelSlide);
}

void GunSelectionManager::showRewardvideoToGetGun() {
  UIHandlerV2::rewardIndex = kGunVideo;
  AdsAdopter::showRewarded();
}

void GunSelectionManager::showRewardedVideo(int index) {
  UIHandlerV2::rewardIndex = index;
  AdsAdopter::showRewarded();
}

void GunSelectionManager::LessCashWatchVideoReward() {
  PlayerPrefManager::setPlayerCash(1000);
  updateALLTopBarText();
  if (eng::Text* t = lessCashPanelText.get()) t->text = "Congrats You Got 1000 Coins";
  eng::Log::info("less cash watch video reward invoked");
  gotoGunSelFromLessCashRef = startRoutine(lessCashReturn(), "lessCashReturn");
}

eng::Routine GunSelectionManager::lessCashReturn() {
  // The message stays for 3 s and the panel then gets 0.3 s to slide out, so the gun screen
  // returns about 3.3 s after the reward.
  co_await eng::waitSeconds(3.0f);
  lessCashPanelOut();
  co_await eng::waitSeconds(kPanelSlide);
  gunSelectionIn();
}

void GunSelectionManager::getSelectedGunAfterRewardedVideoCompletion() {
  // The reward goes to the gun selected at this moment. It is written before PurchaseCheck, which
  // then finds the gun owned.
  if (PurchaseAbleItem* it = selectedItem.get()) eng::Prefs::setString(it->gameObject().name, kPurchased);
  PurchaseCheck();
  lessCashBack();
}

void GunSelectionManager::lessCashBack() {
  lessCashPanelOut();
  // invoke finds the method by the name registered in the constructor, so the two strings must
  // match.
  invoke("gunSelectionIn", kSlide);
}

void GunSelectionManager::disableAllCanvases() {
  for (const auto& c : allCanvases)
    if (eng::Canvas* canvas = c.get()) canvas->setEnabled(false);
}

void GunSelectionManager::gunSelectionIn() {
  disableAllCanvases();
  if (eng::Canvas* c = gunSelectionCanvas.get()) c->setEnabled(true);
  // The side groups and gun models wait for the top group: top from 0 to 0.2 s, sides from 0.2 to
  // 0.4 s. Without a top group they start at once.
  const auto sides = [this] {
    if (eng::RectTransform* r = gunRight.get()) eng::tween::anchorPosX(*r, 0, kSlide);
    if (eng::RectTransform* r = gunLeft.get()) eng::tween::anchorPosX(*r, 0, kSlide);
    show(gunsParent, true);
  };
  if (eng::RectTransform* top = gunTop.get())
    eng::tween::anchorPosY(*top, 0, kSlide).setLink(*this).onComplete(sides);
  else
    sides();
  if (eng::RectTransform* r = gunBottom.get()) eng::tween::anchorPosY(*r, 0, kSlide);
  if (eng::RectTransform* r = gunCenter.get()) r->gameObject().setActive(true);
}

void GunSelectionManager::gunSelectionOut() {
  show(gunsParent, false);
  if (eng::RectTransform* r = gunTop.get()) eng::tween::anchorPosY(*r, topOutPos, kSlide);
  if (eng::RectTransform* r = gunRight.get()) eng::tween::anchorPosX(*r, rightOutPos, kSlide);
  // Input is allowed again when the left group has finished sliding. The callback captures
  // nothing, so it does not depend on this screen still existing.
  if (eng::RectTransform* r = gunLeft.get())
    eng::tween::anchorPosX(*r, leftOutPos, kSlide).onComplete([] { UIHandlerV2::shouldInteract = true; });
  if (eng::RectTransform* r = gunBottom.get()) eng::tween::anchorPosY(*r, downOutPos, kSlide);
}

void GunSelectionManager::GunSelectionNext() { startRoutine(leaveScreen(0.3f, true), "leaveScreen"); }

void GunSelectionManager::GunSelectionBack() { startRoutine(leaveScreen(0.2f, false), "leaveScreen"); }

eng::Routine GunSelectionManager::leaveScreen(float seconds, bool forward) {
  gunSelectionOut();
  show(darkFadeLoadingOut, true);
  co_await eng::waitSeconds(seconds);
  // Both ways load the same scene, so _currentScreen carries the direction and is set before the
  // load. Going back changes it only from GUN_SELECTION and keeps any other value.
  if (forward)
    UIHandlerV2::_currentScreen = UIHandlerV2::LEVEL_SELECTION;
  else if (UIHandlerV2::_currentScreen == UIHandlerV2::GUN_SELECTION)
    UIHandlerV2::_currentScreen = UIHandlerV2::MAIN_MENU;
  world().loadScene(kMenuScene);
}

void GunSelectionManager::dontPerformAnyActionForAWhile() {
  // The old routine must stop first, or its end would clear the flag too early. With starts at 0
  // and 0.2 s, it would clear at 0.3 s; stopped, the guard lasts until 0.5 s.
  stopRoutine(safeCoroutineRef);
  safeCoroutineRef = startRoutine(actionGuard(), "actionGuard");
}

eng::Routine GunSelectionManager::actionGuard() {
  dontPerformAnyAction = true;
  co_await eng::waitSeconds(kGuardSeconds);
  dontPerformAnyAction = false;
}

void GunSelectionManager::VFXController(bool status) {
  // A true status means off, the opposite of the stored value. At level 3, false stores 1 and true
  // stores 0; at level 2 both store 0.
  const bool on = !(deviceinfo::deviceLevel < 3 || status);
  for (Vfx* v : world().findObjectsOfType<Vfx>(true)) v->gameObject().setActive(on);
  eng::Prefs::setInt(PrefKeys::VFXStatus, on ? 1 : 0);
}

void GunSelectionManager::updateALLTopBarText() {
  // The texts hold plain strings, so they show a new coin total only after this runs again.
  const std::string cash = std::to_string(PlayerPrefManager::PlayerCashTotal());
  for (const auto& t : topBarTexts)
    if (eng::Text* text = t.get()) text->text = cash;
}
