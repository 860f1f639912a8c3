/*
 * Decides in start whether the advertising object is switched on, testing memory first and the
 * model list second.
 */
#include "game/services/AdsCallingManager.h"

#include "engine/core/Log.h"
#include "engine/core/Platform.h"

AdsCallingManager::AdsCallingManager() {
  // Bound in the scenes, with nothing to do.
  for (const char* name : {"ShowBannerAd", "HideBannerAd", "HideRectBannerAd", "RequestBannerAD", "RequestRectBannerAD",
                           "ShowRewardedVideoAd", "ShowRectBannerAd", "ShowInterstitialNonVideo",
                           "ShowInterstitialMediation", "RequestionRewardedVideo", "RequestMediatedInterstitial"})
    method(name, [] {});
  // Registered apart from the names above because its handler takes an argument.
  method("LogEvent", [](const eng::Arg&) {});
}

bool AdsCallingManager::IsLowEndDevice() const {
  // The comparison is strict, so a device with exactly 1200 MB goes on to the model test.
  if (eng::Platform::systemMemoryMb() < kWeakMemoryMb) return true;
  const std::string model = eng::Platform::deviceModel();
  // An entry matches anywhere in the model name, with case respected. Empty entries are skipped
  // because find would report them in every model and mark all devices weak.
  for (const std::string& entry : deviceList)
    if (!entry.empty() && model.find(entry) != std::string::npos) return true;
  return false;
}

void AdsCallingManager::start() {
  if (IsLowEndDevice()) {
    eng::Log::info("weak device: no adverts");
    return;
  }
  isGoodDevice = true;
  if (eng::GameObject* ads = adsHandler.get()) ads->setActive(true);
}
