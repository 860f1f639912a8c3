#include "game/core/AdsAdopter.h"

#include <array>
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "game/core/deviceinfo.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/menus/GunSelectionManager.h"
#include "game/menus/UIHandlerV2.h"
#include "game/services/SpinWheelManager.h"
#include "game/services/adsManager.h"

namespace {

using eng::Log;

bool offline() { return !eng::Platform::networkReachable(); }

// A slot's failure never reaches the caller: it is logged and play goes on.
template <class Fn>
void guarded(Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::info(std::string("exception caught Safely: ") + e.what());
  } catch (...) {
    Log::info("exception caught Safely: unknown exception");
  }
}

// Calls a slot inside the guard and logs whether it was bound. A copy is
// called, so a slot may replace or empty itself while it runs. An empty
// `nullLine` means nothing is logged for an empty slot.
void callSlot(const AdsDelegate& slot, std::string_view invokedLine, std::string_view nullLine) {
  guarded([&] {
    if (!slot) {
      if (!nullLine.empty()) Log::info(nullLine);
      return;
    }
    AdsDelegate fn = slot;
    fn();
    Log::info(invokedLine);
  });
}

void logLevelEvent(const FirebaseEventLogsDelegate& slot, int n, const std::string& s) {
  guarded([&] {
    if (!slot) return;
    FirebaseEventLogsDelegate fn = slot;
    fn(n, s);
  });
}

struct PanelText {
  int kind;
  const char* heading;
  const char* description;
};

// The confirmation panel's texts by reward kind; other kinds have none.
constexpr std::array<PanelText, 5> kPanelTexts{{
    {1, "WATCH VIDEO FOR LIFE", "WATCH VIDEO AD TO GET ANOTHER CHANCE"},
    {2, "WATCH VIDEO TO SKIP", "WATCH VIDEO AD TO SKIP THIS LEVEL"},
    {5, "WATCH VIDEO FOR 2X REWARD", "WATCH VIDEO AD TO GET DOUBLE REWARD"},
    {7, "WATCH VIDEO FOR HEALTH", "WATCH VIDEO AD TO GET EXTRA HEALTH"},
    {8, "WATCH VIDEO FOR EXTRA GRENADES", "WATCH VIDEO AD TO GET EXTRA GRENADES"},
}};

const PanelText* panelTextFor(int kind) {
  for (const PanelText& t : kPanelTexts)
    if (t.kind == kind) return &t;
  return nullptr;
}

// Kinds shown without the confirmation panel: a gun from the gun screen, a
// spin-wheel video, and the gun shop's extra coins (the panel has no text
// for it, so through the panel its button would start nothing).
constexpr int kSpinWheelKind = 10;
bool showsVideoDirectly(int kind) { return kind == 6 || kind == 9 || kind == kSpinWheelKind; }

// The pending-reward flag each reward kind sets; the owner (the level hub or
// the gun screen) applies and clears it in its next frame.
struct RewardFlag {
  int kind;
  bool* flag;
};

const std::array<RewardFlag, 7>& rewardFlags() {
  static const std::array<RewardFlag, 7> flags{{
      {1, &AccessibleObjectsHandler::lifeSavedBool},
      {2, &AccessibleObjectsHandler::skipLevelRewardBool},
      {5, &AccessibleObjectsHandler::doubleRewardBool},
      {6, &GunSelectionManager::lessCashWatchVideoRewardBool},
      {7, &AccessibleObjectsHandler::healthKitReward},
      {8, &AccessibleObjectsHandler::grenadeReward},
      {9, &GunSelectionManager::gunRewardBool},
  }};
  return flags;
}

void hide(const eng::Handle<eng::GameObject>& object) {
  if (eng::GameObject* o = object.get()) o->setActive(false);
}

}  // namespace

void AdsAdopter::showBanner() {
  if (offline()) return;
  callSlot(bannerDel, "banner delegate Invoked", "banner delegate is null");
}

void AdsAdopter::hideBanner() { callSlot(hideBannerDel, "hide banner delegate Invoked", "hide banner delegate is null"); }

void AdsAdopter::reqBanner() {
  if (offline()) return;
  callSlot(reqBannerDel, "reqBannerDel delegate Invoked", "reqBannerDel delegate is null");
}

void AdsAdopter::showRectBanner() {
  callSlot(showRectBannerDel, "rectBanner delegate Invoked", "rectBanner delegate is null");
}

void AdsAdopter::hideRectBanner() {
  callSlot(hideRectBannerDel, "hideRectBannerDel delegate Invoked", "hideRectBannerDel delegate is null");
}

void AdsAdopter::showInterstitial() {
  if (offline()) return;
  callSlot(InterstitialDel, "Interstitial delegate Invoked", "Interstitial delegate is null");
}

void AdsAdopter::showInterstitial2() {
  if (offline()) return;
  callSlot(Interstitial2Del, "Interstitial2 delegate Invoked", "Interstitial2 delegate is null");
}

void AdsAdopter::reqInterstitial() {
  if (offline()) return;
  callSlot(reqInterstitialDel, "reqInterstitialDel delegate Invoked", "reqInterstitialDel delegate is null");
}

void AdsAdopter::reqInterstitial2() {
  if (offline()) return;
  callSlot(reqInterstitial2Del, "reqInterstitial2Del delegate Invoked", "reqInterstitial2Del delegate is null");
}

void AdsAdopter::showRewarded() {
  if (offline()) return;
  if (showsVideoDirectly(UIHandlerV2::rewardIndex))
    callSlot(rewardedDel, "rewarded delegate Invoked", "rewarded delegate is null");
  else
    showPreRewardedPanel();
}

void AdsAdopter::showPreRewardedPanel() {
  if (offline()) return;
  guarded([] {
    if (!preRewardPanelDel) {
      Log::info("pre rewarded panel delegate is null");
      return;
    }
    // A kind without panel text opens nothing, yet the call counts as made.
    if (const PanelText* text = panelTextFor(UIHandlerV2::rewardIndex)) {
      AdsDelegateWithParameters fn = preRewardPanelDel;
      fn(text->heading, text->description);
    }
    Log::info("pre rewarded panel delegate Invoked");
  });
}

void AdsAdopter::reqRewarded() {
  if (offline()) return;
  callSlot(reqRewardedDel, "reqRewardedDel delegate Invoked", "reqRewardedDel delegate is null");
}

void AdsAdopter::admobSdkInit() {
  callSlot(admobSdkInitDel, "admobSdkInitDel delegate Invoked", "admobSdkInitDel delegate is null");
}

void AdsAdopter::destroyAllAds() {
  callSlot(destroyAllAdsDel, "destroyAllAdsDel delegate Invoked", "destroyAllAds delegate is null");
}

void AdsAdopter::lowFPSSetting() {
  callSlot(lowFPSSettingDel, "lowFPSSettingDel delegate Invoked", "lowFPSSettingDel delegate is null");
}

void AdsAdopter::checkAndsetDeviceForLowFPS() {
  callSlot(checkAndsetDeviceForLowFPSDel, "checkAndsetDeviceForLowFPSDel delegate Invoked",
           "checkAndsetDeviceForLowFPSDel delegate is null");
}

void AdsAdopter::loadAppOpenAd() {
  if (offline()) return;
  callSlot(loadAppOpenAdDel, "loadAppOpenAdDel delegate Invoked", "");
}

void AdsAdopter::showAppOpenAd() {
  if (offline()) return;
  callSlot(showAppOpenAdDel, "showAppOpenAdDel delegate Invoked", "");
}

void AdsAdopter::log(const std::string& s) {
  guarded([&] {
    if (!firebaseLogDel) return;
    FirebaseLogDelegate fn = firebaseLogDel;
    fn(s);
  });
}

void AdsAdopter::LogLevelLoad(int n, const std::string& s) { logLevelEvent(firebaseLogLevelLoadDel, n, s); }
void AdsAdopter::LogLevelCompleted(int n, const std::string& s) { logLevelEvent(firebaseLogLevelCompleteDel, n, s); }
void AdsAdopter::LogLevelFailed(int n, const std::string& s) { logLevelEvent(firebaseLogLevelFailDel, n, s); }

// Guarded like every other entry: a failing analytics start-up must not stop
// the start-up sequence that calls it.
void AdsAdopter::initializeFirebase() {
  callSlot(initializeFirebaseDel, "initializeFirebaseDel delegate Invoked", "initializeFirebaseDel delegate is null");
}

void AdsAdopter::rewardedVideoComplete() {
  // The manager or the spin wheel may be gone: a step whose target is
  // missing is skipped and the reward is still granted.
  if (adsManager* manager = adsManager::Instance.get()) hide(manager->preWatchVideoPanel);
  adDisplaying = false;

  const int kind = UIHandlerV2::rewardIndex;
  if (kind == kSpinWheelKind) {
    if (SpinWheelManager* wheel = SpinWheelManager::Instance.get()) {
      wheel->watchVideoForSpinWheelBool = true;
      wheel->call("CheckAndSpinWheelAfterVideo");
      hide(wheel->preWatchVideoPanel);
    }
    return;
  }
  for (const RewardFlag& r : rewardFlags())
    if (r.kind == kind) *r.flag = true;
}

void AdsAdopter::SetAdsBoolsForRerequest() {
  Log::info("FPS Improved and Re-request Ads");
  if (deviceinfo* info = deviceinfo::Instance.get()) info->setdeviceLevel();
  interstitial2InitDone = false;
  interstitialInitDone = false;
  bannerAdsRequestDone = false;
  GunSelectionManager::rewardedVideoLoadAttemptDone = false;
  if (adsManager* manager = adsManager::Instance.get()) manager->call("delegatesAssignmentToBeInvoked");
}

void AdsAdopter::clearAllDelsForLowFPS() {
  bannerDel = nullptr;
  Interstitial2Del = nullptr;
  rewardedDel = nullptr;
  preRewardPanelDel = nullptr;
  showAppOpenAdDel = nullptr;
  showRectBannerDel = nullptr;
  InterstitialDel = nullptr;
}

void AdsAdopter::print1() { Log::info("abc"); }

void AdsAdopter::awake() {
  dontShowAppOpenAd = false;
  interstitialDisplaying = false;
}
