#pragma once
// The start-up gate of the advertising object: on a device that is not weak
// it switches the object that carries the advertising manager on; on a weak
// one (below 1200 MB of memory, or a model named in `deviceList`) the
// object stays off, no advertising manager exists and every advert entry of
// the facade finds its slot empty.
//
// Its advert operations do nothing and its two queries answer true: nothing
// in the game calls them.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AdsCallingManager : public eng::Behaviour {
 public:
  /// Memory below this is a weak device.
  static constexpr int kWeakMemoryMb = 1200;

  /// Set when the device passed the gate.
  bool isGoodDevice = false;
  /// The object that carries the advertising manager.
  eng::Handle<eng::GameObject> adsHandler;
  /// Device-model fragments that count as weak.
  std::vector<std::string> deviceList;

  AdsCallingManager();
  void start() override;
  bool IsLowEndDevice() const;

  void ShowBannerAd() {}
  void HideBannerAd() {}
  void HideRectBannerAd() {}
  void RequestBannerAD() {}
  void RequestRectBannerAD() {}
  void ShowRewardedVideoAd() {}
  void ShowRectBannerAd() {}
  void ShowInterstitialNonVideo() {}
  void ShowInterstitialMediation() {}
  void LogEvent(const std::string&) {}
  void RequestionRewardedVideo() {}
  void RequestMediatedInterstitial() {}
  bool isRewardedVideoAdLoaded() const { return true; }
  bool IS_ShowGunGiftSystem() const { return true; }
};
