/*
 * Runs the scene as a single routine that ends by loading the next one, paced by fixed waits and
 * not by whether an advert appeared. Flags on AdsAdopter choose the advert calls, and
 * UIHandlerV2::_currentScreen chooses the scene that follows.
 */
#include "game/services/AdDisplayEmptyScene.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/AdsAdopter.h"
#include "game/menus/UIHandlerV2.h"
#include "game/core/deviceinfo.h"
#include "game/services/adsManager.h"

void AdDisplayEmptyScene::start() { startRoutine(sequence(), "sequence"); }

eng::Routine AdDisplayEmptyScene::sequence() {
  AdsAdopter::showRectBanner();
  co_await eng::waitSeconds(0.5f);
  if (AdsAdopter::rewardedVideoAdDisplayedRecently) {
    eng::Log::info("empty ads scene rewarded video recently check true");
    // Clearing the flag uses it up, so one video skips one interstitial.
    AdsAdopter::rewardedVideoAdDisplayedRecently = false;
  } else {
    eng::Log::info("empty ads scene rewarded video recently check false");
    if (showInterstitial2)
      AdsAdopter::showInterstitial2();
    else
      AdsAdopter::showInterstitial();
  }
  // The pass that makes the requests takes 0.5 + 3 + 3.5 = 7 s before loading; passes that find
  // the flag set skip the middle wait and take 4 s.
  if (!AdsAdopter::bannerAdsRequestDone) {
    co_await eng::waitSeconds(3.0f);
    AdsAdopter::reqBanner();
    // Straight to the manager, so only where adverts run at all.
    if (adsManager* manager = adsManager::Instance.get(); manager && deviceinfo::adsOn()) manager->RequestRectBannerAd();
    AdsAdopter::bannerAdsRequestDone = true;
  }
  co_await eng::waitSeconds(3.5f);
  if (UIHandlerV2::_currentScreen == "GUN_SELECTION") {
    world().loadScene("Guns And Inapps");
    AdsAdopter::hideRectBanner();
  } else {
    world().loadScene("GamePlayData Loading Scene");
  }
}
