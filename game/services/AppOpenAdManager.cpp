/*
 * Loads one app-open advert, holds it, and presents it when the application returns to the
 * foreground. start hands loading and showing to AdsAdopter as delegates and subscribes to
 * app-state changes; OnAppStateChanged decides whether a return earns an advert and asks for it
 * through AdsAdopter. The callbacks attached in LoadAd keep ad, isShowingAd and
 * AdsAdopter::adDisplaying in step, and closing one advert requests the next.
 */
#include "game/services/AppOpenAdManager.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/kits/Kits.h"
#include "game/core/AdsAdopter.h"
#include "game/core/SplashSceneController.h"
#include "game/core/deviceinfo.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/services/adsManager.h"

using eng::Log;
using eng::kits::AdFormat;

AppOpenAdManager::AppOpenAdManager() {
  method("LoadAd", [this] { LoadAd(); });
  method("ShowAdIfAvailable", [this] { ShowAdIfAvailable(); });
}

void AppOpenAdManager::start() {
  // Beside a later copy of the advertising manager (its object is on its way
  // out): the live one keeps the slots.
  if (adsManager* own = getComponent<adsManager>(); own && own != adsManager::Instance.get()) return;
  if (deviceinfo::adsOn() && eng::Platform::networkReachable()) {
    // The delegates can be called after this component is destroyed, so they capture a handle and
    // test it instead of holding a plain `this`.
    const eng::Handle<AppOpenAdManager> self(this);
    AdsAdopter::loadAppOpenAdDel = [self] {
      if (AppOpenAdManager* m = self.get()) m->LoadAd();
    };
    AdsAdopter::showAppOpenAdDel = [self] {
      if (AppOpenAdManager* m = self.get()) m->ShowAdIfAvailable();
    };
  }
  if (adsManager* manager = adsManager::Instance.get()) isTestAd = manager->IsShowTestAds;
  // The id has to be settled before the first LoadAd, which passes AppOpenAdId as it stands at
  // that moment.
  if (isTestAd) AppOpenAdId = eng::kits::advertising().testUnitId(AdFormat::AppOpen);
  const eng::Handle<AppOpenAdManager> self(this);
  subscription_ = eng::kits::advertising().subscribeAppState([self](eng::kits::AppState s) {
    if (AppOpenAdManager* m = self.get()) m->OnAppStateChanged(s);
  });
}

void AppOpenAdManager::onDestroy() {
  // Zero means no subscription, which is the case when start returned early.
  if (subscription_) eng::kits::advertising().unsubscribeAppState(subscription_);
  subscription_ = 0;
}

void AppOpenAdManager::LoadAd() {
  if (!adsManager::privacyAccepted()) {
    Log::info("advert refused before privacy acceptance: app-open request");
    return;
  }
  eng::Handle<AppOpenAdManager> self(this);
  eng::kits::advertising().load(
      AdFormat::AppOpen, AppOpenAdId,
      [self](std::shared_ptr<eng::kits::Ad> loaded, std::optional<eng::kits::AdError> error) {
        // A failed load leaves any earlier advert and its load time as they were, and nothing here
        // tries again.
        if (error || !loaded) {
          Log::info("Failed to load the open app ad");
          return;
        }
        AppOpenAdManager* m = self.get();
        if (!m) return;
        Log::info("App open ad loaded");
        m->ad = loaded;
        // Set together with `ad`, because IsAdAvailable measures the advert's age from it.
        m->loadTime = eng::Calendar::utcNow();
        loaded->events.opened = [self] {
          Log::info("Displayed app open ad");
          if (AppOpenAdManager* mm = self.get()) mm->isShowingAd = true;
        };
        loaded->events.impression = [] { Log::info("Recorded ad impression"); };
        loaded->events.paid = [](const eng::kits::AdValue&) { Log::info("Received paid event"); };
        loaded->events.closed = [self] {
          Log::info("Closed app open ad");
          // Cleared outside the handle test, so the shared flag comes down even when the component
          // is already gone.
          AdsAdopter::adDisplaying = false;
          if (AppOpenAdManager* mm = self.get()) {
            mm->ad.reset();
            mm->isShowingAd = false;
            mm->LoadAd();
          }
        };
        // Unlike closing, a failed presentation requests no new advert; that waits for another
        // call of LoadAd.
        loaded->events.failedToPresent = [self](const eng::kits::AdError&) {
          Log::info("Failed to present the open app ad");
          AdsAdopter::adDisplaying = false;
          if (AppOpenAdManager* mm = self.get()) {
            mm->ad.reset();
            mm->isShowingAd = false;
          }
        };
      });
}

bool AppOpenAdManager::IsAdAvailable() const {
  if (!ad) return false;
  // The age is in fractional hours: an advert loaded 3 h 57 min ago gives 3.95 and may be shown,
  // one at exactly 4.0 may not.
  const auto age = std::chrono::duration<double, std::ratio<3600>>(eng::Calendar::utcNow() - loadTime);
  return age.count() < kExpiryHours;
}

void AppOpenAdManager::ShowAdIfAvailable() {
  if (!IsAdAvailable() || isShowingAd) {
    Log::info("Already showing appOpen Ad");
    return;
  }
  // A live AccessibleObjectsHandler is taken as the sign that a level is running.
  if (AccessibleObjectsHandler::Instance) {
    Log::info("Dont show Open Ad in Gameplay");
    return;
  }
  if (!adsManager::privacyAccepted()) {
    Log::info("advert refused before privacy acceptance: app-open show");
    return;
  }
  AdsAdopter::adDisplaying = true;
  // Coming back from this advert is no reason for another one.
  AdsAdopter::dontShowAppOpenAd = true;
  ad->show();
}

void AppOpenAdManager::OnAppStateChanged(eng::kits::AppState state) {
  if (state != eng::kits::AppState::Foreground || !showOnAppStateChanged) return;
  Log::info(std::string("don't show app open ad: was") + (AdsAdopter::dontShowAppOpenAd ? "True" : "False"));
  if (!AdsAdopter::dontShowAppOpenAd && !AdsAdopter::interstitialDisplaying && SplashSceneController::isPrivacyAccepted)
    AdsAdopter::showAppOpenAd();
  // Cleared after the test above has read it, so a flag raised before the application was left
  // holds back one return and not the following ones.
  AdsAdopter::dontShowAppOpenAd = false;
}
